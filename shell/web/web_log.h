// The page's polite log as the narrator's sink: one entry per announcement,
// the journal's lines top first, spaces as the journal has them, then what is
// said after them (a caption changed under the focus, the sentence of a lost
// focus) in the same entry, so it is heard after the lines and never before
// them. The lines the game opened with are the journal's as the page opens:
// a reader reads them there, so their entry is unheard. The buttons, the
// journal and the box speak for themselves, so the focus is not told here.
#pragma once

#include "shell/narration/narrator.h"
#include "shell/web/page.h"

namespace shell::web {

class WebLog final : public NarrationSink {
public:
    explicit WebLog(Page& page) : page_(page) {}
    bool listening() const override { return true; }
    void tell(const Announcement& a) override { page_.log_entry(a.opening, a.lines, a.after_lines()); }

private:
    Page& page_;
};

}  // namespace shell::web
