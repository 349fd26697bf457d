#pragma once
// Records the message boxes shown while it lives and answers them: with the queued
// answers in order, then with each box's default button.
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/message_box.h"

class MessageBoxRecorder {
public:
    struct Call {
        std::string text;
        UINT type = 0;
        UINT helpId = 0;
        std::string caption;  // "" for the program's title
    };

    MessageBoxRecorder() {
        m_previous = SetMessageBoxSink([this](const char* text, UINT type, UINT helpId) {
            m_calls.push_back({text ? text : "", type, helpId, MessageBoxCaption()});
            if (m_answers.empty())
                return DefaultMessageBoxResult(type);
            const int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
    }
    ~MessageBoxRecorder() { SetMessageBoxSink(std::move(m_previous)); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    void QueueAnswer(int result) { m_answers.push_back(result); }
    const std::vector<Call>& Calls() const { return m_calls; }
    // The text of the last box, "" when none was shown.
    std::string LastText() const { return m_calls.empty() ? std::string() : m_calls.back().text; }

private:
    MessageBoxSink m_previous;
    std::vector<Call> m_calls;
    std::deque<int> m_answers;
};
