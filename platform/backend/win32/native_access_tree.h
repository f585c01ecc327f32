// The accessible tree as the Windows side reads it: nodes as opaque pointers, texts in UTF-8,
// rectangles in the screen's pixels as Windows shows them (the layer's times the window's
// scale). Neither the layer's types nor <windows.h>'s appear here, so both sides include it.
#pragma once

#include "platform/access/access_types.h"

#include <functional>
#include <string>

struct NativeRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class NativeAccessTree {
  public:
    // The node that stands for the native window (the dialog's frame, a box's alert), or null.
    virtual AccessNode* WindowNode(int window) = 0;
    // The native window the node is shown in, or 0.
    virtual int WindowOf(const AccessNode* node) = 0;
    // Null above a window's node: Windows' own object of the window is its parent.
    virtual AccessNode* Parent(const AccessNode* node) = 0;
    virtual int ChildCount(const AccessNode* node) = 0;
    // Null off the list.
    virtual AccessNode* Child(const AccessNode* node, int index) = 0;
    virtual int IndexInParent(const AccessNode* node) = 0;
    virtual AccessRole Role(const AccessNode* node) = 0;
    virtual std::string Name(const AccessNode* node) = 0;
    virtual std::string Description(const AccessNode* node) = 0;
    virtual AccessStates States(const AccessNode* node) = 0;
    virtual NativeRect ScreenRect(const AccessNode* node) = 0;
    // The program's words for what a click on the node does; empty where it does nothing.
    virtual std::string DefaultAction(const AccessNode* node) = 0;
    // Queues that click for the layer's loop; false where there is none.
    virtual bool RequestDefaultAction(AccessNode* node) = 0;
    // The node with the keyboard focus, or null.
    virtual AccessNode* Focus() = 0;
    // The cell rows and columns away from a cell in its table, or null.
    virtual AccessNode* CellBeside(const AccessNode* cell, int rows, int columns) = 0;
    // Every event of the tree from now on to listener; an empty one stops them.
    virtual void Listen(std::function<void(const AccessEvent&)> listener) = 0;

  protected:
    ~NativeAccessTree() = default;
};
