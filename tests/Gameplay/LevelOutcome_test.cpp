// LevelOutcome: a level ends once, its death scream plays once, and a new level starts
// with neither.
#include "Gameplay/LevelOutcome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using LevelOutcome::Outcome;

// Each step maps to one Outcome call. A case chains them in order.
enum class Step { kBegin, kForgetLoss, kWin, kLose, kScream };

// Only a win, a loss and a scream answer; their answers go to `answers` in order.
void Take(Outcome& outcome, Step step, std::vector<bool>& answers) {
    switch (step) {
        case Step::kBegin:
            outcome.BeginLevel();
            break;
        case Step::kForgetLoss:
            outcome.ForgetLoss();
            break;
        case Step::kWin:
            answers.push_back(outcome.Win());
            break;
        case Step::kLose:
            answers.push_back(outcome.Lose());
            break;
        case Step::kScream:
            answers.push_back(outcome.TakeScream());
            break;
    }
}

TEST(LevelOutcome, ALevelEndsOnceAndItsScreamPlaysOnce) {
    using S = Step;
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<bool> answers;
        bool won;
        bool lost;
        bool screamed;
    };
    // Win and Lose answer true only when they decide the level; a second ending answers false and
    // changes nothing. TakeScream is true once per loss. BeginLevel clears the outcome, so a new
    // Win answers true. ForgetLoss lets a later Lose count and scream again, but it does not undo
    // a win.
    const Case cases[] = {
        {"nothing yet", {}, {}, false, false, false},
        {"a win", {S::kWin}, {true}, true, false, false},
        {"a loss", {S::kLose}, {true}, false, true, false},
        {"a win, then a loss", {S::kWin, S::kLose}, {true, false}, true, false, false},
        {"a loss, then a win", {S::kLose, S::kWin}, {true, false}, false, true, false},
        {"a second win", {S::kWin, S::kWin}, {true, false}, true, false, false},
        {"a loss that screams twice",
         {S::kLose, S::kScream, S::kScream},
         {true, true, false},
         false,
         true,
         true},
        {"a loss, then a new level won",
         {S::kLose, S::kScream, S::kBegin, S::kWin, S::kScream},
         {true, true, true, true},
         true,
         false,
         true},
        {"a loss forgotten by a deadly object, then lost again",
         {S::kLose, S::kScream, S::kForgetLoss, S::kLose, S::kScream},
         {true, true, true, true},
         false,
         true,
         true},
        {"a win a deadly object starts under",
         {S::kWin, S::kForgetLoss, S::kLose},
         {true, false},
         true,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh Outcome per case, so no case sees another's state.
        Outcome outcome;
        std::vector<bool> answers;
        for (Step step : c.steps) {
            Take(outcome, step, answers);
        }
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(outcome.Won(), c.won);
        EXPECT_EQ(outcome.Lost(), c.lost);
        // Decided must hold exactly when the level is won or lost.
        EXPECT_EQ(outcome.Decided(), c.won || c.lost);
        EXPECT_EQ(outcome.Screamed(), c.screamed);
    }
}

}  // namespace
