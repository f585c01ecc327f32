// Message maps: each class names the messages it handles; a message no map in the class chain
// names gets the default handling. Entries bind handlers through small thunks that unpack the
// message parameters, so a handler keeps the library's signature.
#pragma once

#include "platform/core/cpoint.h"
#include "platform/core/win_types.h"

#include <functional>

// Forward declarations are enough for the table types, which use only pointers. A source file that
// expands the macros needs the full target class, because the thunks cast down to it, and the full
// CWnd wherever a thunk calls CWnd::FromHandle.
class CCmdTarget;
class CWnd;
struct CREATESTRUCT;

using MessageThunk = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

// One row of a class's table. The macros fill the fields by position, so their order here must
// match every entry macro and the closing row.
struct MessageMapEntry {
    // A row with message 0 reads as the end of the table and would hide the rows after it, so
    // message 0 cannot have a handler.
    UINT message; // 0 ends the table
    UINT id;      // the command id of WM_COMMAND entries, else 0
    // A lambda without captures, converted to a plain function pointer; null in the closing row.
    // It casts the target to the map's class unchecked, so it may only be called with an object of
    // that class or one derived from it.
    MessageThunk thunk;
};

// Links a class's rows to those of its base. The link is a function and not a pointer to a map
// because each map is a static local, built on the first call; tables in different source files
// therefore don't depend on the order of static initialisation.
struct MessageMap {
    const MessageMap* (*getBaseMap)(); // null for the root
    // Carries no length: the row with message 0 is the only mark of the end.
    const MessageMapEntry* entries;
};

// In the class body; leaves the access at protected.
#define DECLARE_MESSAGE_MAP()                                                                      \
  public:                                                                                          \
    const MessageMap* GetMessageMap() const override;                                              \
                                                                                                   \
  protected:                                                                                       \
    static const MessageMap* GetThisMessageMap();

// Opens GetThisMessageMap and leaves its array unfinished, so entry macros must follow and
// END_MESSAGE_MAP must close it. GetMessageMap is virtual and answers the map of the object's real
// class, while the static GetThisMessageMap answers that of the class named. The thunks are
// written inside a member function, which lets them call protected and private handlers. ThisClass
// goes unused in a map without entries, hence maybe_unused. The functions aren't inline, so use
// this once per class, in a source file.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const MessageMap* theClass::GetMessageMap() const {                                            \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const MessageMap* theClass::GetThisMessageMap() {                                              \
        using ThisClass [[maybe_unused]] = theClass;                                               \
        using TheBaseClass = baseClass;                                                            \
        static const MessageMapEntry entries[] = {

// Entry macros end in a comma, so the closing row fits after them and also stands alone in an
// empty map. Both statics live as long as the program, and repeated calls return the same address.
// The base's function is only stored here, not called. If the base declares no map of its own, the
// name finds the one it inherits, and the chain passes over that class.
#define END_MESSAGE_MAP()                                                                          \
    { 0, 0, nullptr }                                                                              \
    }                                                                                              \
    ;                                                                                              \
    static const MessageMap map = {&TheBaseClass::GetThisMessageMap, entries};                     \
    return &map;                                                                                   \
    }

// Mouse messages carry the key flags in wParam and signed client coordinates in lParam.
#define QUILLFEN_MOUSE_ENTRY(msg, handler)                                                         \
    {msg, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {                                    \
         static_cast<ThisClass*>(t)->handler(static_cast<UINT>(w),                                 \
                                             CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l)));            \
         return 0;                                                                                 \
     }},

// The handler's name is fixed, and the class must have a member that can be called this way. Both
// parameters are dropped and the result is 0.
#define ON_WM_PAINT()                                                                              \
    {WM_PAINT, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT {                                   \
         static_cast<ThisClass*>(t)->OnPaint();                                                    \
         return 0;                                                                                 \
     }},
// The position is split from lParam as two signed 16-bit halves: 0x0014FFFB gives CPoint(-5, 20),
// a point left of the client area, as can arrive while the mouse is captured.
#define ON_WM_MOUSEMOVE() QUILLFEN_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() QUILLFEN_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_RBUTTONDOWN() QUILLFEN_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
// Unlike most entries, this one passes on the handler's own result, so OnCreate can report
// failure. The sender must put the address of a CREATESTRUCT in lParam, as the cast checks
// nothing.
#define ON_WM_CREATE()                                                                             \
    {WM_CREATE, 0, [](CCmdTarget* t, WPARAM, LPARAM l) -> LRESULT {                                \
         return static_cast<ThisClass*>(t)->OnCreate(reinterpret_cast<CREATESTRUCT*>(l));          \
     }},
// The handler gets the window under the cursor, the hit-test code and the mouse message: lParam
// 0x02000001 arrives as 1 (HTCLIENT) and 0x0200 (WM_MOUSEMOVE). Its result is passed on, since it
// tells whether the cursor has been dealt with.
#define ON_WM_SETCURSOR()                                                                          \
    {WM_SETCURSOR, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {                           \
         return static_cast<ThisClass*>(t)->OnSetCursor(                                           \
             CWnd::FromHandle(reinterpret_cast<HWND>(w)), LOWORD(static_cast<std::uintptr_t>(l)),  \
             HIWORD(static_cast<std::uintptr_t>(l)));                                              \
     }},
#define ON_WM_DESTROY()                                                                            \
    {WM_DESTROY, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT {                                 \
         static_cast<ThisClass*>(t)->OnDestroy();                                                  \
         return 0;                                                                                 \
     }},
// wParam names the window that loses the focus. The handle can be null when no window had it.
#define ON_WM_SETFOCUS()                                                                           \
    {WM_SETFOCUS, 0, [](CCmdTarget* t, WPARAM w, LPARAM) -> LRESULT {                              \
         static_cast<ThisClass*>(t)->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(w)));      \
         return 0;                                                                                 \
     }},
// The mirror of WM_SETFOCUS: here wParam names the window that receives the focus, again possibly
// null.
#define ON_WM_KILLFOCUS()                                                                          \
    {WM_KILLFOCUS, 0, [](CCmdTarget* t, WPARAM w, LPARAM) -> LRESULT {                             \
         static_cast<ThisClass*>(t)->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(w)));     \
         return 0;                                                                                 \
     }},
// WM_KEYDOWN: the virtual key in wParam, the repeat count in the low word of lParam and the
// key's flags in the high word.
#define ON_WM_KEYDOWN()                                                                            \
    {WM_KEYDOWN, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {                             \
         static_cast<ThisClass*>(t)->OnKeyDown(static_cast<UINT>(w),                               \
                                               LOWORD(static_cast<std::uintptr_t>(l)),             \
                                               HIWORD(static_cast<std::uintptr_t>(l)));            \
         return 0;                                                                                 \
     }},
// The low word is the action and the high word the state flags, so wParam 0x00010002 calls
// OnUpdateUIState(2, 1).
#define ON_WM_UPDATEUISTATE()                                                                      \
    {WM_UPDATEUISTATE, 0, [](CCmdTarget* t, WPARAM w, LPARAM) -> LRESULT {                         \
         static_cast<ThisClass*>(t)->OnUpdateUIState(LOWORD(w), HIWORD(w));                        \
         return 0;                                                                                 \
     }},
// wParam is handed over whole. Win32 keeps the low four bits of a system command for itself, so a
// handler should mask with 0xFFF0 before comparing with an SC_ value.
#define ON_WM_SYSCOMMAND()                                                                         \
    {WM_SYSCOMMAND, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {                          \
         static_cast<ThisClass*>(t)->OnSysCommand(static_cast<UINT>(w), l);                        \
         return 0;                                                                                 \
     }},
// WM_TIMER: the timer's id in wParam.
#define ON_WM_TIMER()                                                                              \
    {WM_TIMER, 0, [](CCmdTarget* t, WPARAM w, LPARAM) -> LRESULT {                                 \
         static_cast<ThisClass*>(t)->OnTimer(static_cast<UINT_PTR>(w));                            \
         return 0;                                                                                 \
     }},
// The icon handle travels back as the message's result, so a null handle becomes 0.
#define ON_WM_QUERYDRAGICON()                                                                      \
    {WM_QUERYDRAGICON, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT {                           \
         return reinterpret_cast<LRESULT>(static_cast<ThisClass*>(t)->OnQueryDragIcon());          \
     }},
// memberFxn: a pointer to member, &CMyWnd::OnMyMessage, of LRESULT (WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn)                                                             \
    {message, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {                                \
         return std::invoke(memberFxn, static_cast<ThisClass*>(t), w, l);                          \
     }},
// memberFxn: a pointer to member of void (), e.g. &CWinApp::OnHelp.
#define ON_COMMAND(id, memberFxn)                                                                  \
    {WM_COMMAND, static_cast<UINT>(id), [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT {             \
         std::invoke(memberFxn, static_cast<ThisClass*>(t));                                       \
         return 0;                                                                                 \
     }},
