/*
 * Asks the session bus over a connection of its own whether accessibility is on, and takes a
 * failure at any step as no. The question runs in one pass: environment, bus address, libdbus,
 * connection, registration, one GetAll call, then a walk through the reply. The table of function
 * pointers is filled first and every libdbus call goes through it, so nothing may use it after the
 * library is released. What was opened is undone in reverse order before the answer is returned.
 */
#include "platform/atspi/accessibility_status.h"

#include <dbus/dbus.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The caller is blocked while it waits for the GetAll reply; a service that stays silent for half
// a second counts as accessibility off.
constexpr int kReplyTimeoutMs = 500;

// The few functions of libdbus the question needs, looked up in the loaded library.
struct Dbus {
    // decltype only reads the declarations in dbus.h, so the pointers have the right types without
    // the program being linked to libdbus.
    decltype(&dbus_error_init) errorInit;
    decltype(&dbus_error_free) errorFree;
    decltype(&dbus_connection_open_private) openPrivate;
    decltype(&dbus_bus_register) registerOnBus;
    decltype(&dbus_connection_close) close;
    decltype(&dbus_connection_unref) unrefConnection;
    decltype(&dbus_message_new_method_call) newMethodCall;
    decltype(&dbus_message_append_args) appendArgs;
    decltype(&dbus_message_set_auto_start) setAutoStart;
    decltype(&dbus_connection_send_with_reply_and_block) call;
    decltype(&dbus_message_iter_init) iterInit;
    decltype(&dbus_message_iter_get_arg_type) argType;
    decltype(&dbus_message_iter_recurse) recurse;
    decltype(&dbus_message_iter_next) next;
    decltype(&dbus_message_iter_get_basic) basic;
    decltype(&dbus_message_unref) unrefMessage;
    decltype(&dbus_shutdown) shutdown;
    void* library;
    bool loadedHere; // nothing else of the program had libdbus loaded
};

// Stores the symbol even when it is null; the result tells Load whether to go on.
template <typename F> bool Find(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

// On false the table may be partly filled, as the chain of lookups stops at the first missing
// symbol. The caller must pass a zeroed table and still call Unload.
bool Load(Dbus& d) {
    constexpr char kName[] = "libdbus-1.so.3";
    // RTLD_NOLOAD gives a handle only if the library is already in the process. That handle counts
    // as a reference too, so Unload's dlclose balances it in both cases.
    d.library = dlopen(kName, RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    d.loadedHere = d.library == nullptr;
    if (d.loadedHere)
        d.library = dlopen(kName, RTLD_LAZY | RTLD_LOCAL);
    void* library = d.library;
    return library != nullptr && Find(library, "dbus_error_init", d.errorInit) &&
           Find(library, "dbus_error_free", d.errorFree) &&
           Find(library, "dbus_connection_open_private", d.openPrivate) &&
           Find(library, "dbus_bus_register", d.registerOnBus) &&
           Find(library, "dbus_connection_close", d.close) &&
           Find(library, "dbus_connection_unref", d.unrefConnection) &&
           Find(library, "dbus_message_new_method_call", d.newMethodCall) &&
           Find(library, "dbus_message_append_args", d.appendArgs) &&
           Find(library, "dbus_message_set_auto_start", d.setAutoStart) &&
           Find(library, "dbus_connection_send_with_reply_and_block", d.call) &&
           Find(library, "dbus_message_iter_init", d.iterInit) &&
           Find(library, "dbus_message_iter_get_arg_type", d.argType) &&
           Find(library, "dbus_message_iter_recurse", d.recurse) &&
           Find(library, "dbus_message_iter_next", d.next) &&
           Find(library, "dbus_message_iter_get_basic", d.basic) &&
           Find(library, "dbus_message_unref", d.unrefMessage) &&
           Find(library, "dbus_shutdown", d.shutdown);
}

// A library loaded only for the question goes again, with everything it allocated.
void Unload(const Dbus& d) {
    if (d.library == nullptr)
        return;
    // dbus_shutdown frees libdbus's global state, which would break another user of the library in
    // this process; hence loadedHere. The pointer is null when Load stopped early. It must run
    // before dlclose, which may unmap its code.
    if (d.loadedHere && d.shutdown != nullptr)
        d.shutdown();
    dlclose(d.library);
}

// The session bus's address, without libdbus's fallback that would launch a bus.
std::string SessionBusAddress() {
    // A variable that is set but empty counts as unset.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return address;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st {};
    if (runtime == nullptr || *runtime == '\0')
        return {};
    const std::string path = std::string(runtime) + "/bus";
    // With XDG_RUNTIME_DIR=/run/user/1000 this gives unix:path=/run/user/1000/bus, provided a
    // socket is there; otherwise the result is empty, which the caller takes as no session bus.
    return stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) ? "unix:path=" + path
                                                                : std::string();
}

// True when the reply, an a{sv} of org.a11y.Status, has IsEnabled or ScreenReaderEnabled on.
bool AnyEnabled(const Dbus& d, DBusMessage* reply) {
    DBusMessageIter top;
    DBusMessageIter dict;
    if (!d.iterInit(reply, &top) || d.argType(&top) != DBUS_TYPE_ARRAY)
        return false;
    // For an empty array the inner iterator has no valid type at once, so the loop ends without a
    // turn. An entry of an unexpected shape is skipped and the walk goes on with the next.
    for (d.recurse(&top, &dict); d.argType(&dict) == DBUS_TYPE_DICT_ENTRY; d.next(&dict)) {
        DBusMessageIter entry;
        DBusMessageIter variant;
        d.recurse(&dict, &entry);
        const char* key = nullptr;
        if (d.argType(&entry) != DBUS_TYPE_STRING)
            continue;
        // The key points into the reply, so the reply must outlive this walk.
        d.basic(&entry, static_cast<void*>(&key));
        if (!d.next(&entry) || d.argType(&entry) != DBUS_TYPE_VARIANT)
            continue;
        d.recurse(&entry, &variant);
        dbus_bool_t on = FALSE;
        // The type is checked before reading because get_basic writes as many bytes as the value
        // has; a 64-bit number would overrun the variable.
        if (d.argType(&variant) != DBUS_TYPE_BOOLEAN)
            continue;
        d.basic(&variant, static_cast<void*>(&on));
        // With IsEnabled false and ScreenReaderEnabled true, the first entry fails on its value
        // and the second returns true.
        if (on &&
            (std::strcmp(key, "IsEnabled") == 0 || std::strcmp(key, "ScreenReaderEnabled") == 0))
            return true;
    }
    return false;
}

} // namespace

bool DesktopAccessibilityWanted() {
    // Only the exact text 1 turns the question off; with 0 or an empty value it is still asked.
    if (const char* off = std::getenv("NO_AT_BRIDGE"); off && std::strcmp(off, "1") == 0)
        return false;
    const std::string address = SessionBusAddress();
    if (address.empty())
        return false;
    Dbus d{};
    if (!Load(d)) {
        Unload(d);
        return false;
    }
    // One error object serves all the calls. libdbus wants it unset on entry, which holds because
    // a call that takes it is reached only when the one before succeeded.
    DBusError error;
    d.errorInit(&error);
    // A private connection can be closed without touching a shared one that other code in the
    // process may use.
    DBusConnection* bus = d.openPrivate(address.c_str(), &error);
    bool wanted = false;
    // The bus accepts no other call from a connection before it has registered.
    if (bus != nullptr && d.registerOnBus(bus, &error)) {
        DBusMessage* call = d.newMethodCall("org.a11y.Bus", "/org/a11y/bus",
                                            "org.freedesktop.DBus.Properties", "GetAll");
        const char* interface = "org.a11y.Status";
        if (call != nullptr &&
            d.appendArgs(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_INVALID)) {
            // An accessibility bus that is not running stays so.
            d.setAutoStart(call, FALSE);
            // Null on an error or timeout, and also when nobody owns the accessibility bus's name;
            // wanted then stays false.
            if (DBusMessage* reply = d.call(bus, call, kReplyTimeoutMs, &error)) {
                wanted = AnyEnabled(d, reply);
                d.unrefMessage(reply);
            }
        }
        if (call != nullptr)
            d.unrefMessage(call);
    }
    if (bus != nullptr) {
        // A private connection must be closed before its last reference is dropped.
        d.close(bus);
        d.unrefConnection(bus);
    }
    // Freeing an error that was never set does nothing. It has to come before Unload, since the
    // function lives in the library.
    d.errorFree(&error);
    Unload(d);
    return wanted;
}
