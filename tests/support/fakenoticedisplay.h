#pragma once
#include "player/playback/noticedisplay.h"
#include "tests/support/calllog.h"

#include <string>
#include <vector>

// Writes each box into the shared log ("message ...", "error ...", "notice ... +link") and
// answers the notice as set.
class TFakeNoticeDisplay final : public INoticeDisplay {
public:
    explicit TFakeNoticeDisplay(TLog& log) : Flog(log) {}
    void showmessage(const std::string& text) override { Flog.push_back("message " + text); }
    void showerror(const std::string& text) override { Flog.push_back("error " + text); }
    TNoticeAnswer showcomponentnotice(const std::string& text, const std::string& downloadurl) override
    {
        Flog.push_back("notice " + text + (downloadurl.empty() ? "" : " +link"));
        return answer;
    }

    TNoticeAnswer answer;

private:
    TLog& Flog;
};
