// What an accessible object is and what can happen to it, in words every desktop's assistive
// technology has: roles, states and events. A bridge (AT-SPI on Linux, MSAA or UI Automation on
// Windows) maps each onto its own.
#pragma once

#include <cstdint>

enum class AccessRole {
    Application, // the root: the program itself
    Frame,       // a top-level window of the program
    Alert,       // a message box
    PushButton,
    Table, // a grid of cells, with row and column headers
    TableCell,
    RowHeader,
    ColumnHeader,
    Label, // a text that is only read
};

// Bits of AccessStates.
using AccessStates = std::uint32_t;
constexpr AccessStates kAccessEnabled = 1u << 0;   // can be used (and is sensitive to input)
constexpr AccessStates kAccessVisible = 1u << 1;   // shown, and on the screen
constexpr AccessStates kAccessFocusable = 1u << 2; // can take the keyboard focus
constexpr AccessStates kAccessFocused = 1u << 3;   // has the keyboard focus now
constexpr AccessStates kAccessActive = 1u << 4;    // a window that has the keyboard now
constexpr AccessStates kAccessModal = 1u << 5;     // a window that takes all input while open
constexpr AccessStates kAccessDefault = 1u << 6;   // the button Enter presses
constexpr AccessStates kAccessSelectable = 1u << 7;
constexpr AccessStates kAccessSelected = 1u << 8; // a table's current cell

class AccessNode;

struct AccessEvent {
    enum class Type {
        Focus,              // node has the keyboard focus now (the one before lost it)
        NameChanged,        // node's Name() differs from what was last reported
        DescriptionChanged, // node's Description() differs
        StateChanged,       // the bits in `states` turned to `on` (each raised on its own)
        ChildAdded,         // child was inserted into node at index
        ChildRemoved,       // child left node from index (child is still alive here)
        WindowActivated,    // node, a Frame or Alert, got the keyboard
        WindowDeactivated,
        Gone, // node is being destroyed: drop every reference to it now
    };
    Type type = Type::Focus;
    AccessNode* node = nullptr;
    AccessNode* child = nullptr; // ChildAdded, ChildRemoved
    int index = -1;              // ChildAdded, ChildRemoved
    AccessStates states = 0;     // StateChanged
    bool on = false;             // StateChanged
};
