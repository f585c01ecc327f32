// The ATK object that stands for one node of the accessible tree: a GObject whose class answers
// ATK from the node, with the interfaces the node's role and answers call for (component
// always; action, table, table cell, text, window as fitting).
#pragma once

// The layer's headers come before GLib's: its TRUE and FALSE are constants, GLib's macros.
#include "platform/access/access_node.h"

#include <atk/atk.h>

class AtkBridge;

// A new object for node (one reference, the caller's); bridge maps the node's relatives.
AtkObject* NewNodeObject(AccessNode* node, AtkBridge* bridge);
// The node is gone: the object answers as defunct from now on.
void ForgetNodeOfObject(AtkObject* object);
// The ATK states of a bit of AccessStates (Visible is also showing, Enabled also sensitive).
void AddAtkStates(AtkStateSet* set, AccessStates states);
