// penvane's exam paged from the desktop host's scroll bar with real mouse
// taps on the bar, in both touch profiles.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <filesystem>
#include <string>

#include "core/startup.h"
#include "tests/course/exam_fixtures.h"
#include "tests/qt/program_on_qt.h"
#include "tools/qelgen/demo.h"

namespace vane::qt {
namespace {

// Where a part of the bar stands: its down arrow, or the part of its
// groove below the thumb (empty once the thumb stands at the bottom).
QRect PartOfBar(const QScrollBar& bar, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.subControls = QStyle::SC_All;
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
}

// A tap on a part of the bar, and the program's handling of what it posted.
void Tap(QScrollBar& bar, const QRect& part) {
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, part.center());
    QCoreApplication::sendPostedEvents();
}

struct PagingCase {
    const char* name;
    ProfileId profile;
    int arrowTaps;  // on the down arrow first, so that pages start there
};

class ExamScrollBarOnQt : public ::testing::TestWithParam<PagingCase> {};

// Taps below the thumb page the paper to its end: each tap moves the paper
// on or leaves it, the thumb stands at the first line shown, and the last
// page ends with the paper's last line at the bottom of the view. Pages
// start from the top or a line below it, so that in one of the two the
// last full page is not a whole number of pages down.
TEST_P(ExamScrollBarOnQt, TapsBelowTheThumbPageToTheEndInStep) {
    ProgramOnQt program(GetParam().profile);
    ASSERT_TRUE(program.root.isValid());
    const std::filesystem::path folder = program.rootPath / "My Documents" / "Verbanta";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(qelgen::WriteFileBytes(folder / "exam.qel",
                                       testing::BuildExam(testing::GrowingQuestionLines()).bytes));
    AppContext& ctx = *program.ctx;
    ASSERT_TRUE(SetUpMainWindow(ctx, u"\\My Documents\\Verbanta\\exam.qel"));
    program.host.ShowMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program.host.Window()));
    ASSERT_EQ(ctx.screenMode, kExamScreen);
    QScrollBar* bar = program.host.ScrollBarWidget();
    ASSERT_TRUE(bar && bar->isVisible());
    const TextLayout& layout = ctx.mainLayout;
    const int last = static_cast<int>(layout.lineCount) - layout.linesPerPage;
    ASSERT_GT(last, 3 * layout.linesPerPage);
    ASSERT_EQ(bar->maximum(), last);
    for (int i = 0; i < GetParam().arrowTaps; ++i) Tap(*bar, PartOfBar(*bar, QStyle::SC_ScrollBarAddLine));
    ASSERT_EQ(static_cast<int>(layout.firstVisibleLine), GetParam().arrowTaps);

    int taps = 0;
    for (QRect below = PartOfBar(*bar, QStyle::SC_ScrollBarAddPage); !below.isEmpty() && taps < 100;
         below = PartOfBar(*bar, QStyle::SC_ScrollBarAddPage), ++taps) {
        SCOPED_TRACE(::testing::Message() << "tap " << taps);
        const int before = static_cast<int>(layout.firstVisibleLine);
        Tap(*bar, below);
        const int first = static_cast<int>(layout.firstVisibleLine);
        EXPECT_GE(first, before);
        EXPECT_LE(first, last);
        EXPECT_EQ(layout.linesShown, layout.linesPerPage);
        EXPECT_EQ(bar->value(), first);
    }
    EXPECT_GE(taps, 3);
    EXPECT_EQ(static_cast<int>(layout.firstVisibleLine), last);
    EXPECT_EQ(bar->value(), last);
    TearDownMainWindow(ctx);
}

INSTANTIATE_TEST_SUITE_P(TouchProfiles, ExamScrollBarOnQt,
                         ::testing::Values(PagingCase{"vga_from_top", ProfileId::Vga, 0},
                                           PagingCase{"vga_from_line_1", ProfileId::Vga, 1},
                                           PagingCase{"qvga_from_top", ProfileId::QvgaPocketPc, 0},
                                           PagingCase{"qvga_from_line_1", ProfileId::QvgaPocketPc, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane::qt
