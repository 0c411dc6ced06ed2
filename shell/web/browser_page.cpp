// The page's JavaScript behind the Page calls: each call names its function
// of the contract and hands over its numbers and texts; the two that wait
// (for a delivery, for the box) suspend the program with asyncify and resume
// it where it stood when the page's promise settles.
#include "shell/web/page.h"

#include "shell/web/web_contract.h"

#include <emscripten.h>

#include <initializer_list>
#include <vector>

// clang-format off
EM_JS(int, varnokt_page_call, (const char* object, const char* fn, const int* ints, int ni,
                               const char16_t* const* texts, int nt), {
    const args = [];
    for (let i = 0; i < ni; i++) args.push(HEAP32[(ints >> 2) + i]);
    for (let i = 0; i < nt; i++) args.push(UTF16ToString(HEAP32[(texts >> 2) + i]));
    return Module[UTF8ToString(object)][UTF8ToString(fn)](...args) | 0;
});
// Carries texts only, since neither call that waits passes a number. A pointer is four bytes in
// HEAP32, so `texts >> 2` turns a byte address into an index: 1024 becomes 256. Every text is a
// JavaScript string before the await begins.
EM_ASYNC_JS(void, varnokt_page_wait, (const char* object, const char* fn, const char16_t* const* texts,
                                     int nt), {
    const args = [];
    for (let i = 0; i < nt; i++) args.push(UTF16ToString(HEAP32[(texts >> 2) + i]));
    await Module[UTF8ToString(object)][UTF8ToString(fn)](...args);
});
// clang-format on

namespace shell::web {
namespace {

namespace calls = contract::page_calls;

// The page's function receives all numbers first and then all texts, whatever order the C++ method
// declares them in. A function that returns nothing yields 0 through the `| 0`.
int call(const char* fn, std::initializer_list<int> ints, std::initializer_list<const QString*> texts = {})
{
    // These pointers are borrowed from the callers' strings, which must outlive the call.
    // UTF16ToString copies up to the terminating zero that utf16() supplies.
    std::vector<const char16_t*> t;
    for (const QString* s : texts)
        t.push_back(reinterpret_cast<const char16_t*>(s->utf16()));
    return varnokt_page_call(contract::kPageObject, fn, std::data(ints), int(ints.size()), t.data(),
                             int(t.size()));
}

class BrowserPage final : public Page {
public:
    void open_window(const QString& title, int width, int height) override
    {
        call(calls::open_window, {width, height}, {&title});
    }
    void create_control(int id, int kind, const char* name, int x, int y, int width, int height,
                        const QString& caption) override
    {
        // The name has to become UTF-16 like every other text, and the local keeps it alive until
        // the call returns.
        const QString n = QString::fromLatin1(name);
        call(calls::create_control, {id, kind, x, y, width, height}, {&n, &caption});
    }
    void set_caption(int id, const QString& text) override { call(calls::set_caption, {id}, {&text}); }
    void set_hidden(int id, bool hidden) override { call(calls::set_hidden, {id, hidden ? 1 : 0}); }
    void set_disabled(int id, bool disabled) override { call(calls::set_disabled, {id, disabled ? 1 : 0}); }
    void insert_top_line(int id, const QString& text) override { call(calls::insert_top_line, {id}, {&text}); }
    void open_box(const QString& title, const QString& text) override
    {
        const char16_t* t[] = {reinterpret_cast<const char16_t*>(title.utf16()),
                               reinterpret_cast<const char16_t*>(text.utf16())};
        // Going through call() would not wait: its `| 0` would turn the promise into 0 and return
        // with the box still open.
        varnokt_page_wait(contract::kPageObject, calls::open_box, t, 2);
    }
    int next_delivery() override { return call(calls::next_delivery, {}); }
    // The null array is never read, because the count of 0 skips the loop.
    void wait_delivery() override { varnokt_page_wait(contract::kPageObject, calls::wait_delivery, nullptr, 0); }
    int focused_control() override { return call(calls::focused_control, {}); }
    void log_entry(bool unheard, const QString& lines, const QString& after) override
    {
        call(calls::log_entry, {unheard ? 1 : 0}, {&lines, &after});
    }
};

}  // namespace

Page& browser_page()
{
    // Built on the first call; later calls return the same object.
    static BrowserPage page;
    return page;
}

}  // namespace shell::web
