/*
 * Drives ShowMessage and ShowStartupError against the headless host, which records each box
 * request in host.boxes and answers question boxes from host.questionAnswers. The fixture binds
 * the TestDevice's host and AppContext. onBoxShown runs while a box is open, standing in for
 * events handled inside that box's modal loop. The tests check how kinds map to box kinds, the
 * open-box count in ctx.modalBoxOpen, and what happens to boxes raised while another is open.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app_context.h"
#include "core/message_box.h"
#include "core/message_table.h"
#include "tests/core/test_device.h"

namespace vane {
namespace {

class MessageBoxTest : public ::testing::Test {
protected:
    // Texts of every box the host showed, in the order shown, so a nesting test can check order
    // with one vector.
    std::vector<std::u16string> ShownTexts() const {
        std::vector<std::u16string> texts;
        for (const headless::ShownBox& box : host.boxes) texts.push_back(box.request.text);
        return texts;
    }

    testing::TestDevice device;
    headless::HeadlessHost& host = device.host;
    AppContext& ctx = device.ctx;
};

TEST_F(MessageBoxTest, KindsTitleOwnerAndAnswer) {
    struct Case {
        int kind;
        bool userAnswer;
        MessageBoxKind shownKind;
        int result;
    };
    // Each question row takes its answer from questionAnswers, and only a question answered yes
    // returns 1. Kind 7 matches none of the named kinds, so it shows as Plain.
    const Case cases[] = {
        {kMessageInfo, true, MessageBoxKind::Information, 0},
        {kMessageWarning, true, MessageBoxKind::Warning, 0},
        {kMessageQuestion, true, MessageBoxKind::Question, 1},
        {kMessageQuestion, false, MessageBoxKind::Question, 0},
        {7, true, MessageBoxKind::Plain, 0},
    };
    for (const Case& c : cases) {
        // Resetting the log and the answer list on each pass keeps each row to the single box that
        // the size assertion expects.
        host.boxes.clear();
        host.questionAnswers = {c.userAnswer};
        EXPECT_EQ(ShowMessage(ctx, u"text", c.kind), c.result) << c.kind;
        ASSERT_EQ(host.boxes.size(), 1u);
        const MessageBoxRequest& shown = host.boxes[0].request;
        EXPECT_EQ(shown.kind, c.shownKind);
        EXPECT_EQ(shown.title, kProductTitle);
        EXPECT_EQ(shown.text, u"text");
        EXPECT_TRUE(shown.ownedByMainWindow);
    }
}

TEST_F(MessageBoxTest, BoxesRaisedInsideAnOpenBoxWaitOrAnswerNo) {
    std::vector<int> modalWhileShown;
    std::vector<int> nestedResults;
    // Runs while a box is up, so modalWhileShown records the count at each show. The calls made
    // inside it are nested inside the open box.
    host.onBoxShown = [&](const MessageBoxRequest& request) {
        modalWhileShown.push_back(ctx.modalBoxOpen);
        if (request.text == u"outer") {
            // A timer or posted event handled inside the box's loop.
            nestedResults.push_back(ShowMessage(ctx, u"nested question", kMessageQuestion));
            nestedResults.push_back(ShowMessage(ctx, u"first info", kMessageInfo));
            nestedResults.push_back(ShowMessage(ctx, u"second warning", kMessageWarning));
        } else if (request.text == u"first info") {
            nestedResults.push_back(ShowMessage(ctx, u"raised by a waiting box", kMessageInfo));
        }
    };
    host.questionAnswers = {true};

    EXPECT_EQ(ShowMessage(ctx, u"outer", kMessageQuestion), 1);
    // All four nested calls return 0 at once. The question is never shown, and the info and
    // warning boxes are shown only after the outer box closes.
    EXPECT_EQ(nestedResults, (std::vector<int>{0, 0, 0, 0}));
    // Waiting boxes appear in the order they were raised. A box raised while a waiting box is on
    // screen queues behind them.
    EXPECT_EQ(ShownTexts(), (std::vector<std::u16string>{u"outer", u"first info",
                                                         u"second warning",
                                                         u"raised by a waiting box"}));
    EXPECT_EQ(modalWhileShown, (std::vector<int>{1, 1, 1, 1}));
    // Once the queue has drained, the count, the shell flag and the pending list are all back to
    // empty.
    EXPECT_EQ(ctx.modalBoxOpen, 0);
    EXPECT_FALSE(ctx.shell.messageBoxOpen);
    EXPECT_TRUE(ctx.shell.pendingMessages.empty());

    // The next box is shown at once again.
    host.onBoxShown = nullptr;
    ShowMessage(ctx, u"later", kMessageInfo);
    EXPECT_EQ(ShownTexts().back(), u"later");
}

// A startup error is always a Warning that the main window does not own. It still counts as an
// open box, but only while it is on screen.
TEST_F(MessageBoxTest, StartupErrorIsAnUnownedWarningCountedWhileShown) {
    int modalWhileShown = -1;
    host.onBoxShown = [&](const MessageBoxRequest&) { modalWhileShown = ctx.modalBoxOpen; };
    ShowStartupError(ctx, u"内存不足！");
    ASSERT_EQ(host.boxes.size(), 1u);
    const MessageBoxRequest& shown = host.boxes[0].request;
    EXPECT_EQ(shown.kind, MessageBoxKind::Warning);
    EXPECT_EQ(shown.title, kProductTitle);
    EXPECT_EQ(shown.text, u"内存不足！");
    EXPECT_FALSE(shown.ownedByMainWindow);
    EXPECT_EQ(modalWhileShown, 1);
    EXPECT_EQ(ctx.modalBoxOpen, 0);
}

}  // namespace
}  // namespace vane
