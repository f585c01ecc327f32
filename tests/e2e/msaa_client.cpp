// A client of Windows' accessibility, as a screen reader is one: it finds the game's window,
// asks it for its object (AccessibleObjectFromWindow) and walks the tree below, then plays the
// opening of a game through the objects' default actions alone, and listens to the WinEvents
// meanwhile. What it reads goes, one fact a line in UTF-8, into the file named by its argument.
#include <windows.h>
// After <windows.h>, which it needs.
#include <oleacc.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kClass[] = L"Quillfen";
constexpr wchar_t kTitle[] = L"Квиллфен";
// The limit of a single wait in Until, not of the whole run.
constexpr auto kTimeout = std::chrono::seconds(30);
// Every ship lies to the right of its first deck, in the fleet's order; no two touch.
constexpr int kFleet[10][3] = {{0, 0, 4}, {0, 5, 3}, {2, 0, 3}, {2, 4, 2}, {2, 7, 2},
                               {4, 0, 2}, {4, 3, 1}, {4, 5, 1}, {4, 7, 1}, {4, 9, 1}};

FILE* g_log = nullptr;
DWORD g_game = 0; // the game's process
// OnWinEvent fills these lists on the main thread, while that thread takes messages, so they need
// no lock.
std::vector<std::string> g_nameChanges;
std::vector<std::string> g_focused; // the objects inside a window the focus events named
std::vector<std::string> g_alerts;

std::string Utf8(const wchar_t* wide) {
    if (wide == nullptr)
        return std::string();
    // With -1 for the input's length the result counts the closing zero: two Cyrillic letters give
    // 5. The zero is written into the string and pop_back drops it. A failed call gives 0, and the
    // string still gets one character so that pop_back has something to remove.
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), length, nullptr, nullptr);
    text.pop_back();
    return text;
}

void Log(const std::string& line) {
    std::fprintf(g_log, "%s\n", line.c_str());
    // Flushed line by line, so the facts read so far are in the file even if the process is killed
    // during a wait.
    std::fflush(g_log);
}

// Leaves at once, with objects and hooks still held, so the fail line is the last in the log. It
// needs g_log open.
[[noreturn]] void Fail(const std::string& why) {
    Log("fail|" + why);
    std::exit(1);
}

VARIANT Self() {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

// get picks the property, so one function serves name, description and default action. S_FALSE,
// which means the object has no such text, gives an empty string just as an error does.
std::string Text(IAccessible* acc, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
    BSTR text = nullptr;
    if ((acc->*get)(Self(), &text) != S_OK)
        return std::string();
    std::string utf8 = Utf8(text);
    SysFreeString(text);
    return utf8;
}

std::string Name(IAccessible* acc) {
    return Text(acc, &IAccessible::get_accName);
}

long Number(IAccessible* acc, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*)) {
    VARIANT v;
    VariantInit(&v);
    // -1 covers both a failed call and an answer of another type, such as a role given as a
    // string.
    return (acc->*get)(Self(), &v) == S_OK && v.vt == VT_I4 ? v.lVal : -1;
}

// Takes over the caller's reference to dispatch and hands back a new one, which the caller
// releases. The result is null for a null dispatch or an object without IAccessible.
IAccessible* FromDispatch(IDispatch* dispatch) {
    IAccessible* acc = nullptr;
    if (dispatch != nullptr) {
        dispatch->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&acc));
        dispatch->Release();
    }
    return acc;
}

// The index-th child (from 0) as an object of its own.
IAccessible* Child(IAccessible* acc, long index) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    // Child ids count from 1, because 0 is CHILDID_SELF: index 44 asks for id 45.
    v.lVal = index + 1;
    IDispatch* dispatch = nullptr;
    if (acc->get_accChild(v, &dispatch) != S_OK)
        Fail("no child " + std::to_string(index) + " of " + Name(acc));
    return FromDispatch(dispatch);
}

long ChildCount(IAccessible* acc) {
    // Stays -1 when the call fails, so a loop over the children then runs no rounds.
    long count = -1;
    acc->get_accChildCount(&count);
    return count;
}

// The child with that name.
IAccessible* Named(IAccessible* parent, const std::string& name) {
    // The first match in child order wins and goes to the caller with its reference; the others
    // are released on the way.
    for (long i = 0; i < ChildCount(parent); ++i) {
        IAccessible* child = Child(parent, i);
        if (Name(child) == name)
            return child;
        child->Release();
    }
    Fail("no child named " + name);
}

void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD,
                         DWORD) {
    IAccessible* acc = nullptr;
    VARIANT id;
    // The event brings only ids, so the object is fetched from the game afterwards. One that has
    // gone by then is skipped, and the name read below is the one at this moment, not necessarily
    // the one at the time of the event.
    if (AccessibleObjectFromEvent(hwnd, static_cast<DWORD>(object), static_cast<DWORD>(child), &acc,
                                  &id) != S_OK ||
        acc == nullptr)
        return;
    BSTR name = nullptr;
    if (acc->get_accName(id, &name) == S_OK) {
        if (event == EVENT_OBJECT_NAMECHANGE)
            g_nameChanges.push_back(Utf8(name));
        else if (event == EVENT_OBJECT_FOCUS && child != CHILDID_SELF)
            g_focused.push_back(Utf8(name));
        else if (event == EVENT_SYSTEM_ALERT)
            g_alerts.push_back(Utf8(name));
        SysFreeString(name);
    }
    acc->Release();
}

// Delivers messages (the WinEvents among them) until done() holds; false when it did not
// within the time allowed.
bool Until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // Wakes after 20 ms even without a message, since done() often asks about the state of
        // another process, which can change without anything being posted here.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
    return true;
}

void Act(IAccessible* acc) {
    // S_OK does not show that the game has changed yet, so the callers wait with Until for a
    // visible effect.
    const HRESULT hr = acc->accDoDefaultAction(Self());
    if (hr != S_OK)
        Fail("the action of " + Name(acc) + " failed: " + std::to_string(hr));
}

// A box has the same window class as the main window, so it is recognised as another visible
// top-level window of that class. Null when there is none.
HWND Box(HWND main) {
    struct Search {
        HWND main;
        HWND found;
    } search{main, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            wchar_t name[64];
            if (hwnd != s->main && IsWindowVisible(hwnd) && GetClassNameW(hwnd, name, 64) &&
                std::wstring(name) == kClass)
                s->found = hwnd;
            // FALSE stops the enumeration at the first match.
            return s->found == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The window's client area as the game describes it: its role is the dialog's or the box's,
// not the plain client of Windows' own objects (what a window answers before its node joins).
IAccessible* WindowObject(HWND hwnd) {
    IAccessible* acc = nullptr;
    HRESULT hr = S_OK;
    // Until runs this again and again, so the object of the previous round is released before a
    // new one takes its place. The last one, which passed the test, goes to the caller.
    const auto described = [&] {
        if (acc != nullptr)
            acc->Release();
        acc = nullptr;
        hr = AccessibleObjectFromWindow(hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&acc));
        return hr == S_OK && acc != nullptr &&
               Number(acc, &IAccessible::get_accRole) != ROLE_SYSTEM_CLIENT;
    };
    if (!Until(described))
        Fail("no object for the window: " + std::to_string(hr));
    return acc;
}

// The fields are role, name, state, default action and the rectangle in screen coordinates, which
// stays all zeros if the object gives none.
std::string Describe(IAccessible* acc) {
    long left = 0, top = 0, width = 0, height = 0;
    acc->accLocation(&left, &top, &width, &height, Self());
    return std::to_string(Number(acc, &IAccessible::get_accRole)) + "|" + Name(acc) + "|" +
           std::to_string(Number(acc, &IAccessible::get_accState)) + "|" +
           Text(acc, &IAccessible::get_accDefaultAction) + "|" + std::to_string(left) + "," +
           std::to_string(top) + "," + std::to_string(width) + "," + std::to_string(height);
}

void ReadBox(HWND main, const std::string& press) {
    HWND box = nullptr;
    if (!Until([&] { return (box = Box(main)) != nullptr; }))
        Fail("no box");
    IAccessible* alert = WindowObject(box);
    Log("box|" + Describe(alert));
    IAccessible* answer = nullptr;
    for (long i = 0; i < ChildCount(alert); ++i) {
        IAccessible* child = Child(alert, i);
        Log("box child|" + Describe(child));
        // The button's reference is kept for the action after the loop, so that all children are
        // logged before the box closes.
        if (Name(child) == press)
            answer = child;
        else
            child->Release();
    }
    if (answer == nullptr)
        Fail("no button " + press);
    Act(answer);
    if (!Until([&] { return !IsWindow(box); }))
        Fail("the box stayed");
    // The objects of a box that closed answer no more.
    long count = 0;
    // The result code is what gets logged, in decimal; count is only there to receive the answer.
    // That is why alert is held until after the box has closed.
    Log("gone box|" + std::to_string(alert->get_accChildCount(&count)));
    answer->Release();
    alert->Release();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || (g_log = std::fopen(argv[1], "w")) == nullptr)
        return 2;
    // A single-threaded apartment relies on its thread handling messages, which Until does while
    // it waits.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HWND main = nullptr;
    if (!Until([&] { return (main = FindWindowW(kClass, kTitle)) != nullptr; }))
        Fail("no game window");
    // The process id keeps the hooks below to the game's own events.
    GetWindowThreadProcessId(main, &g_game);
    // The range from focus to name change also lets in the events numbered between them, which
    // OnWinEvent drops. The alert's number lies outside it, hence the second hook.
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_NAMECHANGE, nullptr,
                                         OnWinEvent, g_game, 0, WINEVENT_OUTOFCONTEXT);
    HWINEVENTHOOK alerts = SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr,
                                           OnWinEvent, g_game, 0, WINEVENT_OUTOFCONTEXT);
    Log(std::string("hook|") + (hook != nullptr && alerts != nullptr ? "set" : "refused"));

    IAccessible* frame = WindowObject(main);
    Log("frame|" + Describe(frame) + "|" + std::to_string(ChildCount(frame)));
    IDispatch* parent = nullptr;
    frame->get_accParent(&parent);
    if (IAccessible* window = FromDispatch(parent)) {
        Log("parent|" + std::to_string(Number(window, &IAccessible::get_accRole)));
        window->Release();
    }
    for (long i = 0; i < ChildCount(frame); ++i) {
        IAccessible* child = Child(frame, i);
        Log("child|" + Describe(child) + "|" + std::to_string(ChildCount(child)));
        child->Release();
    }
    IAccessible* ships = Named(frame, "корабли");
    IAccessible* onePlayer = Named(frame, "один игрок");
    IAccessible* own = Named(frame, "Ваше поле");
    IAccessible* enemy = Named(frame, "Поле компьютера");
    // The cells row by row, then the row headers and the column headers.
    IAccessible* e5 = Child(enemy, 44);
    // Index 44 is row 4, column 4 counted from 0: 4 * 10 + 4.
    Log("cell|" + Describe(e5));
    // What lies under the middle of that cell, from Windows' object of the window down.
    long left = 0, top = 0, width = 0, height = 0;
    e5->accLocation(&left, &top, &width, &height, Self());
    IAccessible* hit = nullptr;
    VARIANT hitChild;
    VariantInit(&hitChild);
    // This asks the screen, not the window, so anything lying over the cell would be hit instead.
    if (AccessibleObjectFromPoint(POINT{left + width / 2, top + height / 2}, &hit, &hitChild) ==
            S_OK &&
        hit != nullptr) {
        BSTR name = nullptr;
        if (hit->get_accName(hitChild, &name) == S_OK)
            Log("hit|" + Utf8(name));
        SysFreeString(name);
        hit->Release();
    }
    // The 100 cells take indexes 0 to 99, so 100 is the first row header and, ten rows later, 110
    // the first column header.
    Log("headers|" + Name(Child(enemy, 100)) + "|" + Name(Child(enemy, 110)));
    VARIANT beside;
    VariantInit(&beside);
    // Only an answer that is an object is logged; otherwise the line is left out, as it is for the
    // focus below.
    e5->accNavigate(NAVDIR_RIGHT, Self(), &beside);
    if (IAccessible* next = beside.vt == VT_DISPATCH ? FromDispatch(beside.pdispVal) : nullptr)
        Log("beside|" + Name(next));
    VARIANT focus;
    VariantInit(&focus);
    frame->get_accFocus(&focus);
    if (IAccessible* focused = focus.vt == VT_DISPATCH ? FromDispatch(focus.pdispVal) : nullptr)
        Log("focus|" + Name(focused));

    // The board's description has to begin with the expected word before any deck is placed; rfind
    // from position 0 tests just that prefix.
    Act(ships);
    if (!Until(
            [&] { return Text(own, &IAccessible::get_accDescription).rfind("следующий", 0) == 0; }))
        Fail("the ships button did nothing");
    // For {2, 4, 2} the action goes to cell 2 * 10 + 4 = 24, and the last deck is awaited at 24 +
    // 2 - 1 = 25. Waiting for each ship keeps the next action from overtaking it.
    for (const auto& ship : kFleet) {
        Act(Child(own, ship[0] * 10 + ship[1]));
        IAccessible* last = Child(own, ship[0] * 10 + ship[1] + ship[2] - 1);
        if (!Until([&] { return Name(last).find("палуба") != std::string::npos; }))
            Fail("no ship at " + Name(last));
        last->Release();
    }
    Log("own|" + Text(own, &IAccessible::get_accDescription));
    Act(onePlayer);
    ReadBox(main, "Да");

    IAccessible* target = Child(enemy, 0);
    const std::string before = Name(target);
    // Marks the end of the list before the shot, so that an earlier event with the same text is
    // not taken for this one.
    const std::size_t changesBefore = g_nameChanges.size();
    Act(target);
    if (!Until([&] { return Name(target) != before; }))
        Fail("the shot changed nothing: " + before);
    Log("shot|" + before + "|" + Name(target));
    const std::string after = Name(target);
    // The new name can be readable before its event has arrived, so the event gets a wait of its
    // own. Running out of time is logged as none and does not end the run.
    const bool heard = Until([&] {
        for (std::size_t i = changesBefore; i < g_nameChanges.size(); ++i)
            if (g_nameChanges[i] == after)
                return true;
        return false;
    });
    Log(std::string("name event|") + (heard ? after : "none"));
    // Everything gathered since the hooks were set, in order of arrival, including events from
    // placing the ships and from the box.
    for (const std::string& name : g_focused)
        Log("focus event|" + name);
    for (const std::string& name : g_alerts)
        Log("alert event|" + name);
    Log("done");
    return 0;
}
