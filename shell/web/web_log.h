// The page's polite log as the narrator's sink: one entry for the lines of
// one input, top first, spaces as the journal has them; a caption changed
// under the focus is said at the end of the same entry, so it is heard after
// the lines and never before them (entries added at once may reach a reader
// out of order). The buttons, the journal and the box speak for themselves,
// so the focus is not told here.
#pragma once

#include "shell/narration/narrator.h"
#include "shell/web/page.h"

namespace shell::web {

class WebLog final : public NarrationSink {
public:
    explicit WebLog(Page& page) : page_(page) {}
    bool listening() const override { return true; }
    void tell(const std::string& announcement) override { page_.log_lines(announcement); }
    void tell_caption(int, const std::string& caption) override { page_.log_caption(caption); }

private:
    Page& page_;
};

}  // namespace shell::web
