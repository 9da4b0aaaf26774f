#pragma once
#include "player/shell/couplingports.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

// A recorder's socket that answers from a list: each hand-over takes the next answer (nullopt:
// no recorder listened); with none left, no recorder listens. Answers come at once.
class FakeRecorderChannel final : public IRecorderChannel {
public:
    bool listening() override { return recorderRunning; }
    void handOver(std::vector<std::string> words, std::chrono::milliseconds wait, Answered answered) override
    {
        handed.push_back(words);
        waits.push_back(wait);
        std::optional<HandOverAnswer> answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        answered(answer);
    }
    void requestEnd() override { ++endRequests; }

    bool recorderRunning = false;
    std::deque<std::optional<HandOverAnswer>> answers;
    std::vector<std::vector<std::string>> handed;
    std::vector<std::chrono::milliseconds> waits;
    int endRequests = 0;
};
