// The two functions of the AT-SPI bridge module, which the program loads only when the
// desktop's accessibility is on: so that with it off, ATK, GLib and their bus are never loaded.
#pragma once

class AccessListener;
class AccessTree;
class WaitSource;

// What the started bridge gives the program: the source the backend must wait on (the
// bridge's bus connections) and the listener the program makes the tree's. A plain C struct,
// as it crosses a C function; AtkBridgeParts{} has both null.
struct AtkBridgeParts {
    WaitSource* source;
    AccessListener* listener;
};

// Starts the bridge on the tree: registers the program with the accessibility bus. Both parts
// are null when the bridge cannot start.
using StartAtkBridgeFunction = AtkBridgeParts (*)(AccessTree* tree);
// Leaves the bus; the tree must have stopped talking to the listener.
using StopAtkBridgeFunction = void (*)();

constexpr char kStartAtkBridge[] = "QuillfenStartAtkBridge";
constexpr char kStopAtkBridge[] = "QuillfenStopAtkBridge";
constexpr char kAtkBridgeModule[] = "quillfen-atk.so";
