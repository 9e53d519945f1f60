// The reference of the start-up benchmark: a bare Qt widget of the size
// given as "WIDTH HEIGHT", shown; the first-frame watch ends it.
#include <cstdlib>

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    QApplication app(argc, argv);
    QWidget window;
    window.resize(std::atoi(argv[1]), std::atoi(argv[2]));
    window.show();
    return QApplication::exec();
}
