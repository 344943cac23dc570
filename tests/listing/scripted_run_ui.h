// A ListRunUi for tests: records the progress fields and questions, answers
// from a script, and can ask for a cancel after a number of polls.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "listing/list_run.h"
#include "listing/list_run_ui.h"

namespace quillery::test {

class ScriptedRunUi : public ListRunUi {
public:
    void ShowField(int row, std::string_view text) override { fields.emplace_back(row, std::string(text)); }
    void ShowStatusLine() override { ++statusLines; }
    bool AskYesNo(std::string_view prompt) override {
        questions.emplace_back(prompt);
        return Next().first == "Y";
    }
    bool ReadPromptLine(std::string_view prompt, int maxLen, std::string& text) override {
        questions.emplace_back(prompt);
        lastMaxLen = maxLen;
        const auto [answer, accepted] = Next();
        if (accepted) text = answer;
        return accepted;
    }
    bool WatchesKeyboard() const override { return true; }
    bool KeyWaiting() override { return ++polls == cancelAtPoll; }
    CancelRequest CancelPrompt() override { return cancelWith; }
    void PrinterFailed(std::string_view message) override { printerMessages.emplace_back(message); }

    // Answers in order: "Y"/"N" for questions; a name, or Escape(), for entries.
    void Answer(std::string text, bool accepted = true) { answers.emplace_back(std::move(text), accepted); }
    void Escape() { Answer("", false); }

    std::vector<std::pair<int, std::string>> fields;
    std::vector<std::string> questions;
    std::vector<std::string> printerMessages;
    int statusLines = 0;
    int lastMaxLen = 0;
    int polls = 0;
    int cancelAtPoll = -1;
    CancelRequest cancelWith = CancelRequest::CurrentFile;

private:
    std::pair<std::string, bool> Next() {
        if (answers.empty()) return {"", false};
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<std::pair<std::string, bool>> answers;
};

}  // namespace quillery::test
