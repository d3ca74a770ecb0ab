// The rule the handlers rely on, kept by the core: a box's Click runs when
// its value changes, an option's when it becomes the selected one of the
// group of twelve, nested inside the step that caused it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Clicks.h"
#include "Form.h"
#include "ResetFigure.h"
#include "Start.h"

namespace {

// Records the runs of a control's Click, then runs the handler it had.
void Record(Control& c, std::vector<std::string>& runs, std::string name) {
    c.Click = [&runs, name, run = c.Click](Form& f, std::int16_t index) {
        runs.push_back(name);
        if (run) run(f, index);
    };
}

struct ValueCase {
    int before, set;
    bool runs;
};

class SetValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(SetValueTest, RunsTheClickWhenTheValueChanges) {
    const ValueCase c = GetParam();
    Form f;
    f.Check4.Value = c.before;
    std::vector<std::string> runs;
    Record(f.Check4, runs, "Check4");
    SetValue(f, f.Check4, c.set);
    EXPECT_EQ(f.Check4.Value, c.set != 0 ? 1 : 0);
    EXPECT_EQ(runs.size(), c.runs ? 1u : 0u);
    // The handler saw the new value: the diameter follows the box.
    if (c.runs) {
        EXPECT_EQ(f.Line1[2].Visible, c.set != 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, SetValueTest,
                         testing::Values(ValueCase{0, 1, true}, ValueCase{1, 0, true},
                                         ValueCase{0, 0, false}, ValueCase{1, 1, false},
                                         ValueCase{0, 7, true}, ValueCase{1, 7, false}));

TEST(SelectTest, DeselectsTheOtherElevenAndRunsOnlyWhenNotSelected) {
    Form f;
    std::vector<std::string> runs;
    Record(f.Option2[2], runs, "Option2(2)");
    Record(f.Option1[5], runs, "Option1(5)");
    EXPECT_EQ(f.Option1[0].Value, 1);  // as laid out
    Select(f, f.Option2[2]);
    EXPECT_EQ(runs, std::vector<std::string>{"Option2(2)"});
    EXPECT_EQ(f.lineColor, 9);  // its handler ran: blue lines
    int selected = 0;
    for (const Control& o : f.Option1) selected += o.Value;
    for (const Control& o : f.Option2) selected += o.Value;
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(f.Option2[2].Value, 1);
    Select(f, f.Option2[2]);  // selected already: nothing runs
    EXPECT_EQ(runs.size(), 1u);
    Select(f, f.Option1[5]);
    EXPECT_EQ(runs, (std::vector<std::string>{"Option2(2)", "Option1(5)"}));
    EXPECT_EQ(f.Option2[2].Value, 0);
    EXPECT_TRUE(IsOption(f, f.Option1[5]));
    EXPECT_FALSE(IsOption(f, f.Check1[0]));
}

// A Click that changes another control runs that control's Click inside it,
// before its own next step: the reset unchecks the line boxes in index
// order, and each checked one's handler parks its line.
TEST(NestedClickTest, ResetUnchecksLineBoxesThroughTheirHandler) {
    Form f;
    Form1_Load(f);
    std::vector<std::string> runs;
    for (int i = 0; i < 5; ++i) {
        Control& box = f.Check1[size_t(i)];
        box.Click = [&runs, run = box.Click](Form& form, std::int16_t index) {
            runs.push_back("Check1(" + std::to_string(index) + ") line at " +
                           std::to_string(int(form.Line4[size_t(index)].X1)));
            run(form, index);
        };
        f.Line4[size_t(i)] = {10.0f + i, 20.0f + i, 30.0f + i, 40.0f + i};
    }
    for (int i = 0; i < 3; ++i) f.Check1[size_t(i)].Value = 1;
    Record(f.Command1, runs, "Command1");
    Click(f, f.Command1);
    EXPECT_EQ(runs, (std::vector<std::string>{"Command1", "Check1(0) line at 10",
                                              "Check1(1) line at 11", "Check1(2) line at 12"}));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(f.Check1[size_t(i)].Value, 0);
        EXPECT_EQ(f.Line4[size_t(i)].X1, 1000.0f);
        EXPECT_EQ(f.Line4[size_t(i)].X2, 1000.0f);
        EXPECT_EQ(f.Line4[size_t(i)].Y1, 20.0f + i);  // parking keeps the y values
    }
}

// Switching memo mode on selects the thin red pen, whose handler then sets
// the pen's width; it runs only when another pen was selected.
TEST(NestedClickTest, ModeSwitchSelectsItsFirstOption) {
    Form f;
    Form1_Load(f);
    std::vector<std::string> runs;
    Record(f.Option1[0], runs, "Option1(0)");
    Click(f, f.Command3);
    EXPECT_EQ(runs, std::vector<std::string>{"Option1(0)"});
    EXPECT_EQ(f.gamen.raster.DrawWidth(), 3);
    EXPECT_TRUE(f.Command3.Font.bold);
    Click(f, f.Command3);
    Click(f, f.Command3);  // the thin red pen is still selected
    EXPECT_EQ(runs.size(), 1u);
}

TEST(StartTest, SelectingTheFirstLineColourRunsItsHandlerOnce) {
    Form f;
    std::vector<std::string> runs;
    Record(f.Option2[0], runs, "Option2(0)");
    Record(f.Option1[0], runs, "Option1(0)");
    Form1_Load(f);
    EXPECT_EQ(runs, std::vector<std::string>{"Option2(0)"});
    EXPECT_EQ(f.Option2[0].Value, 1);
    EXPECT_EQ(f.Option1[0].Value, 0);
    EXPECT_EQ(f.penColor, 12);
    EXPECT_EQ(f.lineColor, 12);
}

}  // namespace
