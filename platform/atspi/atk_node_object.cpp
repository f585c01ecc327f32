/*
 * Defines the GObject types that stand for tree nodes in ATK and answers ATK's questions from the
 * live node at the moment of asking. NewNodeObject picks a type by what the node can do, and ATK
 * then calls the functions its interfaces were filled with. These reach the node through a pointer
 * that ForgetNodeOfObject clears, after which they give empty or defunct answers. Related nodes
 * are turned into objects by the bridge, so a node has one object however it is reached. Actions
 * are not run here but queued on the tree.
 */
#include "platform/atspi/atk_node_object.h"

#include "platform/atspi/atk_bridge.h"

#include <string>

namespace {

// The interfaces an object has besides AtkComponent.
enum Interface : unsigned {
    // The bits combine into the number TypeFor uses as an index and in the type's name.
    kAction = 1u << 0,
    kTable = 1u << 1,
    kTableCell = 1u << 2,
    kText = 1u << 3,
    kWindow = 1u << 4,
    // One past the largest combination, 32 with five interfaces. A new interface takes this bit
    // and moves it up by one.
    kInterfaceSets = 1u << 5,
};

// GObject allocates this zero-filled and runs no C++ constructor, so the members are plain
// pointers that start as null. The ATK part must come first, because the same address serves as
// AtkObject and as NodeObject.
struct NodeObject {
    AtkObject parent;
    AccessNode* node; // null once the node is gone
    AtkBridge* bridge;
    // The texts last handed out, which ATK's callers borrow until the next call.
    gchar* name;
    // Each kind of text has its own slot, so asking for the description leaves a borrowed name
    // valid.
    gchar* description;
    gchar* actionName;
    gchar* actionDescription;
    // Row and column descriptions share this slot: asking for one frees the text last returned for
    // the other.
    gchar* headerName;
};

// Adds nothing, but GObject needs the size of the class structure when the type is registered.
struct NodeObjectClass {
    AtkObjectClass parent;
};

// AtkObject's class, for Finalize to chain up to.
GObjectClass* g_parentClass = nullptr;

// Unchecked, so it may be used only on objects of the types registered below. An interface pointer
// such as AtkTable* is the same address as the object, so it works for those too.
NodeObject* Self(gpointer object) {
    return reinterpret_cast<NodeObject*>(object);
}

// Null once the node is gone. The bridge pointer is not cleared with it, so callers check the node
// before they use the bridge.
AccessNode* NodeOf(gpointer object) {
    return Self(object)->node;
}

// Gives a borrowed object, for ATK functions whose result the caller does not release.
AtkObject* ObjectOf(gpointer self, AccessNode* node) {
    return node != nullptr ? Self(self)->bridge->ObjectFor(node) : nullptr;
}

// Adds a reference for the caller, for ATK functions that hand over ownership. Mixing the two up
// would leak the object or free it too early.
AtkObject* RefObjectOf(gpointer self, AccessNode* node) {
    AtkObject* object = ObjectOf(self, node);
    return object != nullptr ? ATK_OBJECT(g_object_ref(object)) : nullptr;
}

// The result lives until the next Keep on the same slot or until the object is finalized. Freeing
// the null of a first use does nothing.
const gchar* Keep(gchar*& slot, const std::string& text) {
    g_free(slot);
    slot = g_strdup(text.c_str());
    return slot;
}

AtkRole AtkRoleOf(AccessRole role) {
    switch (role) {
    case AccessRole::Application:
        return ATK_ROLE_APPLICATION;
    case AccessRole::Frame:
        return ATK_ROLE_FRAME;
    case AccessRole::Alert:
        return ATK_ROLE_ALERT;
    case AccessRole::PushButton:
        return ATK_ROLE_PUSH_BUTTON;
    case AccessRole::Table:
        return ATK_ROLE_TABLE;
    case AccessRole::TableCell:
        return ATK_ROLE_TABLE_CELL;
    case AccessRole::RowHeader:
        return ATK_ROLE_TABLE_ROW_HEADER;
    case AccessRole::ColumnHeader:
        return ATK_ROLE_TABLE_COLUMN_HEADER;
    case AccessRole::Label:
        return ATK_ROLE_LABEL;
    }
    // Reached only by a value outside the cases above.
    return ATK_ROLE_UNKNOWN;
}

// AtkObject

const gchar* GetName(AtkObject* object) {
    AccessNode* node = NodeOf(object);
    // The empty string is a literal rather than a kept copy: for a node that is gone, the slot
    // stays as it was.
    return node != nullptr ? Keep(Self(object)->name, node->Name()) : "";
}

const gchar* GetDescription(AtkObject* object) {
    AccessNode* node = NodeOf(object);
    return node != nullptr ? Keep(Self(object)->description, node->Description()) : "";
}

AtkObject* GetParent(AtkObject* object) {
    AccessNode* node = NodeOf(object);
    // The root has no parent, so it gives null like a node that is gone.
    return node != nullptr ? ObjectOf(object, node->Parent()) : nullptr;
}

gint GetChildCount(AtkObject* object) {
    AccessNode* node = NodeOf(object);
    return node != nullptr ? static_cast<gint>(node->Children().size()) : 0;
}

AtkObject* RefChild(AtkObject* object, gint index) {
    AccessNode* node = NodeOf(object);
    // The index comes from outside the program, so it is checked before it reaches the vector.
    if (node == nullptr || index < 0 || index >= static_cast<gint>(node->Children().size()))
        return nullptr;
    return RefObjectOf(object, node->Children()[static_cast<std::size_t>(index)]);
}

gint GetIndexInParent(AtkObject* object) {
    AccessNode* node = NodeOf(object);
    return node != nullptr ? node->IndexInParent() : -1;
}

AtkRole GetRole(AtkObject* object) {
    AccessNode* node = NodeOf(object);
    return node != nullptr ? AtkRoleOf(node->Role()) : ATK_ROLE_INVALID;
}

// The caller owns the new set. A node that is gone has DEFUNCT as its single state.
AtkStateSet* RefStateSet(AtkObject* object) {
    AtkStateSet* set = atk_state_set_new();
    AccessNode* node = NodeOf(object);
    if (node == nullptr)
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    else
        AddAtkStates(set, node->States());
    return set;
}

// Runs when the last reference goes, which can be long after the node died, so it touches only the
// object's own texts. The parent's finalize must come last, as it takes the rest of the object
// apart.
void Finalize(GObject* object) {
    NodeObject* self = Self(object);
    for (gchar* text : {self->name, self->description, self->actionName, self->actionDescription,
                        self->headerName})
        g_free(text);
    g_parentClass->finalize(object);
}

// Runs once, for the base type; the types derived from it inherit these entries.
void ClassInit(gpointer klass, gpointer) {
    g_parentClass = G_OBJECT_CLASS(g_type_class_peek_parent(klass));
    G_OBJECT_CLASS(klass)->finalize = Finalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = GetName;
    atk->get_description = GetDescription;
    atk->get_parent = GetParent;
    atk->get_n_children = GetChildCount;
    atk->ref_child = RefChild;
    atk->get_index_in_parent = GetIndexInParent;
    atk->get_role = GetRole;
    atk->ref_state_set = RefStateSet;
}

// AtkComponent: rectangles on the screen, or in the top-level window or the parent.

RECT RectOf(AccessNode* node, AtkCoordType coords) {
    RECT r = node->ScreenRect();
    AccessNode* origin = nullptr;
    if (coords == ATK_XY_WINDOW) {
        origin = node;
        // Climbs until the parent is the root. From a cell in a table in a frame it goes to the
        // table, then the frame, and stops because the frame's parent has no parent. For the root
        // itself it stays put.
        while (origin->Parent() != nullptr && origin->Parent()->Parent() != nullptr)
            origin = origin->Parent();
    } else if (coords == ATK_XY_PARENT) {
        // Null for the root, whose rectangle then stays in screen coordinates.
        origin = node->Parent();
    }
    if (origin != nullptr) {
        const RECT o = origin->ScreenRect();
        // With the origin at left 100, top 50, a node from 130 to 170 across and 80 to 100 down
        // becomes 30 to 70 and 30 to 50.
        r = RECT{r.left - o.left, r.top - o.top, r.right - o.left, r.bottom - o.top};
    }
    return r;
}

void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                AtkCoordType coords) {
    AccessNode* node = NodeOf(component);
    // A node that is gone has an empty rectangle at zero. ATK's callers may pass null for the
    // values they do not want.
    const RECT r = node != nullptr ? RectOf(node, coords) : RECT{};
    if (x != nullptr)
        *x = r.left;
    if (y != nullptr)
        *y = r.top;
    if (width != nullptr)
        *width = r.right - r.left;
    if (height != nullptr)
        *height = r.bottom - r.top;
}

// Finds the deepest descendant at a screen point, or null when no child contains it. The first
// matching child wins, and a descendant that sticks out of its parent's rectangle is not found
// there.
AccessNode* NodeAt(AccessNode* node, gint x, gint y) {
    for (AccessNode* child : node->Children()) {
        const RECT r = child->ScreenRect();
        // Right and bottom are exclusive, so neighbours do not both match: of cells 0 to 10 and 10
        // to 20, x = 10 hits the second.
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            AccessNode* deeper = NodeAt(child, x, y);
            return deeper != nullptr ? deeper : child;
        }
    }
    return nullptr;
}

AtkObject* RefAccessibleAtPoint(AtkComponent* component, gint x, gint y, AtkCoordType coords) {
    AccessNode* node = NodeOf(component);
    if (node == nullptr)
        return nullptr;
    // NodeAt works on the screen, so the point is moved by the distance between the node's two
    // rectangles. With a left of 130 on the screen and 30 in the window, x = 35 becomes 135.
    if (coords != ATK_XY_SCREEN) {
        const RECT origin = node->ScreenRect();
        const RECT local = RectOf(node, coords);
        x += origin.left - local.left;
        y += origin.top - local.top;
    }
    return RefObjectOf(component, NodeAt(node, x, y));
}

void ComponentInit(gpointer iface, gpointer) {
    auto* component = static_cast<AtkComponentIface*>(iface);
    component->get_extents = GetExtents;
    component->ref_accessible_at_point = RefAccessibleAtPoint;
}

// AtkAction: asked of the tree, which runs it from the layer's loop.

gint GetActionCount(AtkAction* action) {
    AccessNode* node = NodeOf(action);
    return node != nullptr ? node->ActionCount() : 0;
}

// TRUE means queued, not done. The index is checked now because the tree passes it on to the node
// as it is; if the node dies first, the tree drops the request.
gboolean DoAction(AtkAction* action, gint index) {
    AccessNode* node = NodeOf(action);
    if (node == nullptr || index < 0 || index >= node->ActionCount())
        return FALSE;
    Self(action)->bridge->Tree().RequestAction(node, index);
    return TRUE;
}

const gchar* GetActionName(AtkAction* action, gint index) {
    AccessNode* node = NodeOf(action);
    return node != nullptr ? Keep(Self(action)->actionName, node->ActionName(index)) : nullptr;
}

const gchar* GetActionDescription(AtkAction* action, gint index) {
    AccessNode* node = NodeOf(action);
    return node != nullptr ? Keep(Self(action)->actionDescription, node->ActionDescription(index))
                           : nullptr;
}

void ActionInit(gpointer iface, gpointer) {
    auto* action = static_cast<AtkActionIface*>(iface);
    action->get_n_actions = GetActionCount;
    action->do_action = DoAction;
    action->get_name = GetActionName;
    action->get_description = GetActionDescription;
    // The localized name and the description are the same text from the same slot, so asking for
    // one replaces the copy lent for the other.
    action->get_localized_name = GetActionDescription;
}

// AtkTable: the cells are the first children, row by row.

gint GetRowCount(AtkTable* table) {
    AccessNode* node = NodeOf(table);
    return node != nullptr ? node->TableRows() : 0;
}

gint GetColumnCount(AtkTable* table) {
    AccessNode* node = NodeOf(table);
    return node != nullptr ? node->TableColumns() : 0;
}

// The caller gets a reference of its own here, while the header functions below lend theirs.
AtkObject* RefAt(AtkTable* table, gint row, gint column) {
    AccessNode* node = NodeOf(table);
    return node != nullptr ? RefObjectOf(table, node->TableCell(row, column)) : nullptr;
}

// Uses the cell's real place among the children, which matches the arithmetic of the next two
// functions as long as the cells come first, row by row.
gint GetIndexAt(AtkTable* table, gint row, gint column) {
    AccessNode* node = NodeOf(table);
    AccessNode* cell = node != nullptr ? node->TableCell(row, column) : nullptr;
    return cell != nullptr ? cell->IndexInParent() : -1;
}

// In a table of 2 rows and 3 columns, index 4 is row 1, column 1, and index 6 is already past the
// cells and gives -1. A table that is gone reports no columns, which also rules out a division by
// zero.
gint GetRowAtIndex(AtkTable* table, gint index) {
    const gint columns = GetColumnCount(table);
    return columns > 0 && index >= 0 && index < GetRowCount(table) * columns ? index / columns : -1;
}

gint GetColumnAtIndex(AtkTable* table, gint index) {
    const gint columns = GetColumnCount(table);
    return columns > 0 && index >= 0 && index < GetRowCount(table) * columns ? index % columns : -1;
}

AtkObject* GetRowHeader(AtkTable* table, gint row) {
    AccessNode* node = NodeOf(table);
    return node != nullptr ? ObjectOf(table, node->RowHeader(row)) : nullptr;
}

AtkObject* GetColumnHeader(AtkTable* table, gint column) {
    AccessNode* node = NodeOf(table);
    return node != nullptr ? ObjectOf(table, node->ColumnHeader(column)) : nullptr;
}

// The table object keeps the text, not the header's own object, so a name borrowed from the header
// stays valid.
const gchar* HeaderName(AtkTable* table, AccessNode* header) {
    return header != nullptr ? Keep(Self(table)->headerName, header->Name()) : nullptr;
}

const gchar* GetRowDescription(AtkTable* table, gint row) {
    AccessNode* node = NodeOf(table);
    return node != nullptr ? HeaderName(table, node->RowHeader(row)) : nullptr;
}

const gchar* GetColumnDescription(AtkTable* table, gint column) {
    AccessNode* node = NodeOf(table);
    return node != nullptr ? HeaderName(table, node->ColumnHeader(column)) : nullptr;
}

void TableInit(gpointer iface, gpointer) {
    auto* table = static_cast<AtkTableIface*>(iface);
    table->get_n_rows = GetRowCount;
    table->get_n_columns = GetColumnCount;
    table->ref_at = RefAt;
    table->get_index_at = GetIndexAt;
    table->get_row_at_index = GetRowAtIndex;
    table->get_column_at_index = GetColumnAtIndex;
    table->get_row_header = GetRowHeader;
    table->get_column_header = GetColumnHeader;
    table->get_row_description = GetRowDescription;
    table->get_column_description = GetColumnDescription;
}

// AtkTableCell

gboolean GetPosition(AtkTableCell* cell, gint* row, gint* column) {
    // The outputs are written only on success; a node that is gone or is not a cell leaves them as
    // they were.
    AccessNode* node = NodeOf(cell);
    int r = -1, c = -1;
    if (node == nullptr || !node->CellPosition(r, c))
        return FALSE;
    *row = r;
    *column = c;
    return TRUE;
}

// Cells are never merged, so one function serves rows and columns.
gint GetSpan(AtkTableCell*) {
    return 1;
}

// The spans are set even when the position is not known and the result is FALSE.
gboolean GetRowColumnSpan(AtkTableCell* cell, gint* row, gint* column, gint* rowSpan,
                          gint* columnSpan) {
    *rowSpan = *columnSpan = 1;
    return GetPosition(cell, row, column);
}

// A cell's table is taken to be its direct parent.
AtkObject* GetTable(AtkTableCell* cell) {
    AccessNode* node = NodeOf(cell);
    return node != nullptr ? RefObjectOf(cell, node->Parent()) : nullptr;
}

// The array owns one reference to each entry and drops it through its free function, hence
// RefObjectOf below. The caller gets an array in every case: empty for a missing header or a node
// that is gone, otherwise with the one header.
GPtrArray* HeaderCells(AtkTableCell* cell, bool row) {
    GPtrArray* headers = g_ptr_array_new_with_free_func(g_object_unref);
    AccessNode* node = NodeOf(cell);
    int r = -1, c = -1;
    if (node != nullptr && node->Parent() != nullptr && node->CellPosition(r, c)) {
        AccessNode* table = node->Parent();
        if (AtkObject* header =
                RefObjectOf(cell, row ? table->RowHeader(r) : table->ColumnHeader(c)))
            g_ptr_array_add(headers, header);
    }
    return headers;
}

GPtrArray* GetRowHeaderCells(AtkTableCell* cell) {
    return HeaderCells(cell, true);
}

GPtrArray* GetColumnHeaderCells(AtkTableCell* cell) {
    return HeaderCells(cell, false);
}

void TableCellInit(gpointer iface, gpointer) {
    auto* cell = static_cast<AtkTableCellIface*>(iface);
    cell->get_position = GetPosition;
    cell->get_row_span = GetSpan;
    cell->get_column_span = GetSpan;
    cell->get_row_column_span = GetRowColumnSpan;
    cell->get_table = GetTable;
    cell->get_row_header_cells = GetRowHeaderCells;
    cell->get_column_header_cells = GetColumnHeaderCells;
}

// AtkText: a label's text is its name; nothing in it is selected or has a caret.

gchar* GetText(AtkText* text, gint start, gint end) {
    // The offsets count characters, not bytes. For the name Grün, 4 characters in 5 bytes, start 2
    // and end -1 give ün. The result is a new string that the caller frees, unlike the kept texts
    // above.
    AccessNode* node = NodeOf(text);
    const std::string name = node != nullptr ? node->Name() : std::string();
    const glong length = g_utf8_strlen(name.c_str(), -1);
    // A negative end means up to the end of the text, and one that is too large is cut back to it.
    if (end < 0 || end > length)
        end = static_cast<gint>(length);
    if (start < 0 || start > end)
        return g_strdup("");
    return g_utf8_substring(name.c_str(), start, end);
}

gint GetCharacterCount(AtkText* text) {
    AccessNode* node = NodeOf(text);
    return node != nullptr ? static_cast<gint>(g_utf8_strlen(node->Name().c_str(), -1)) : 0;
}

gunichar GetCharacterAtOffset(AtkText* text, gint offset) {
    // At or past the end, GetText returns an empty string, which becomes 0 here; so does a
    // negative offset.
    gchar* one = GetText(text, offset, offset + 1);
    const gunichar c = one[0] != '\0' ? g_utf8_get_char(one) : 0;
    g_free(one);
    return c;
}

gint GetCaretOffset(AtkText*) {
    return -1;
}

void TextInit(gpointer iface, gpointer) {
    auto* text = static_cast<AtkTextIface*>(iface);
    text->get_text = GetText;
    text->get_character_count = GetCharacterCount;
    text->get_character_at_offset = GetCharacterAtOffset;
    text->get_caret_offset = GetCaretOffset;
}

// AtkWindow has only signals.
void WindowInit(gpointer, gpointer) {}

// Registers the type on first use. A static type cannot be withdrawn and refers to functions in
// this module, so their code must stay loaded while the type is in use.
GType BaseType() {
    static GType type = 0;
    if (type == 0) {
        const GTypeInfo info{sizeof(NodeObjectClass), nullptr, nullptr, ClassInit, nullptr, nullptr,
                             sizeof(NodeObject),      0,       nullptr, nullptr};
        type = g_type_register_static(ATK_TYPE_OBJECT, "QuillfenAccessible", &info, GTypeFlags{});
        const GInterfaceInfo component{ComponentInit, nullptr, nullptr};
        // Added to the base type, so that every type derived from it has AtkComponent as well.
        g_type_add_interface_static(type, ATK_TYPE_COMPONENT, &component);
    }
    return type;
}

// One type for each set of interfaces, made when first needed.
GType TypeFor(unsigned interfaces) {
    // Indexed by the bits, so the argument must stay below kInterfaceSets. Interfaces belong to a
    // type and not to a single object, hence a type for each combination: a cell with an action
    // has 1 + 4 and becomes QuillfenAccessible5.
    static GType types[kInterfaceSets] = {};
    if (interfaces == 0)
        return BaseType();
    if (types[interfaces] == 0) {
        const std::string name = "QuillfenAccessible" + std::to_string(interfaces);
        // There is no class initialiser on purpose: ClassInit would set g_parentClass to the base
        // type here, and Finalize would then call itself without end.
        const GTypeInfo info{sizeof(NodeObjectClass), nullptr, nullptr, nullptr, nullptr, nullptr,
                             sizeof(NodeObject),      0,       nullptr, nullptr};
        const GType type = g_type_register_static(BaseType(), name.c_str(), &info, GTypeFlags{});
        struct Added {
            Interface bit;
            GType iface;
            GInterfaceInitFunc init;
        };
        // An interface bit missing from this list would be accepted but add nothing to the type.
        const Added added[] = {{kAction, ATK_TYPE_ACTION, ActionInit},
                               {kTable, ATK_TYPE_TABLE, TableInit},
                               {kTableCell, ATK_TYPE_TABLE_CELL, TableCellInit},
                               {kText, ATK_TYPE_TEXT, TextInit},
                               {kWindow, ATK_TYPE_WINDOW, WindowInit}};
        for (const Added& a : added) {
            if ((interfaces & a.bit) == 0)
                continue;
            const GInterfaceInfo info{a.init, nullptr, nullptr};
            // The interfaces are added before the first object of the type is made.
            g_type_add_interface_static(type, a.iface, &info);
        }
        types[interfaces] = type;
    }
    return types[interfaces];
}

// Asked once, when the object is made, and fixed from then on: a node that gains its first action
// or table row later keeps an object without that interface.
unsigned InterfacesOf(const AccessNode& node) {
    unsigned interfaces = 0;
    int row = 0, column = 0;
    if (node.ActionCount() > 0)
        interfaces |= kAction;
    if (node.TableRows() > 0)
        interfaces |= kTable;
    // The position itself is not used; the call only tells whether the node is a cell.
    if (node.CellPosition(row, column))
        interfaces |= kTableCell;
    if (node.Role() == AccessRole::Label)
        interfaces |= kText;
    if (node.Role() == AccessRole::Frame || node.Role() == AccessRole::Alert)
        interfaces |= kWindow;
    return interfaces;
}

} // namespace

// The node must not be null. The caller receives the object's first reference, which the bridge
// keeps in its map.
AtkObject* NewNodeObject(AccessNode* node, AtkBridge* bridge) {
    auto* object = static_cast<AtkObject*>(g_object_new(TypeFor(InterfacesOf(*node)), nullptr));
    Self(object)->node = node;
    Self(object)->bridge = bridge;
    // Fills ATK's own field with the role at creation, while GetRole asks the node each time.
    object->role = AtkRoleOf(node->Role());
    return object;
}

// Must be called before the node is destroyed. The object itself may live on for as long as others
// hold it.
void ForgetNodeOfObject(AtkObject* object) {
    Self(object)->node = nullptr;
}

// Only adds to the set. Enabled and focusable together give ENABLED, SENSITIVE and FOCUSABLE. It
// serves both a node's full states and the bits of a single change, so the two use the same
// mapping.
void AddAtkStates(AtkStateSet* set, AccessStates states) {
    struct StateOf {
        AccessStates bit;
        AtkStateType atk;
    };
    // A bit without a row here is dropped silently, so a new AccessStates bit needs one before ATK
    // can see it.
    static constexpr StateOf kStates[] = {
        {kAccessEnabled, ATK_STATE_ENABLED},     {kAccessEnabled, ATK_STATE_SENSITIVE},
        {kAccessVisible, ATK_STATE_VISIBLE},     {kAccessVisible, ATK_STATE_SHOWING},
        {kAccessFocusable, ATK_STATE_FOCUSABLE}, {kAccessFocused, ATK_STATE_FOCUSED},
        {kAccessActive, ATK_STATE_ACTIVE},       {kAccessModal, ATK_STATE_MODAL},
        {kAccessDefault, ATK_STATE_DEFAULT},     {kAccessSelectable, ATK_STATE_SELECTABLE},
        {kAccessSelected, ATK_STATE_SELECTED},
    };
    for (const StateOf& s : kStates)
        if ((states & s.bit) != 0)
            atk_state_set_add_state(set, s.atk);
}
