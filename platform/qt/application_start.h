// The toolkit's application object, started on its display. Without a
// display the toolkit would abort the process with a core dump and several
// lines of its own; here the program says so in one line and exits with 1.
#pragma once

#include <memory>
#include <string>

class QApplication;

namespace vane::qt {

// The application object for argc and argv (which must outlive it). When no
// display can be opened, writes "PROGRAM: no display could be opened ..." as
// one line to standard error and ends the process with exit code 1; nothing
// of the program has started by then. What the toolkit says while it starts
// reaches the usual message handler once it has started.
std::unique_ptr<QApplication> StartApplication(const std::string& programName, int& argc,
                                               char** argv);

}  // namespace vane::qt
