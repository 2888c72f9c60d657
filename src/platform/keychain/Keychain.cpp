// The keychain over libsecret, which the program opens the first time a
// credential is asked for instead of linking it: linked, it and the five
// libraries under it (GIO among them) were mapped and relocated by every
// start, though most runs never touch a credential. Only the header's types
// are used at build time; the calls go through the table below, with the
// non-variadic forms of the password calls, which a pointer can hold.
#include "platform/keychain/Keychain.h"

#include <libsecret/secret.h>

#include <mutex>

#include "platform/DevLog.h"
#include "platform/LibraryOnFirstUse.h"

namespace tickora {

namespace {

constexpr const char* kDefaultSecretLibraryName = "libsecret-1.so.0";

struct SecretFunctions {
    bool loaded = false;
    decltype(&::secret_password_lookupv_sync) lookup = nullptr;
    decltype(&::secret_password_storev_sync) store = nullptr;
    decltype(&::secret_password_clearv_sync) clear = nullptr;
    decltype(&::secret_password_free) freePassword = nullptr;
    decltype(&::secret_service_get_sync) serviceGet = nullptr;
};

std::string& secretLibraryName() {
    static std::string name = kDefaultSecretLibraryName;
    return name;
}

SecretFunctions openSecretLibrary(const std::string& fileName) {
    SecretFunctions f;
    void* library = openLibraryForLife(fileName.c_str(), "keychain library");
    if (!library) return f;
    const bool all = resolveCall(library, "secret_password_lookupv_sync", f.lookup) &&
                     resolveCall(library, "secret_password_storev_sync", f.store) &&
                     resolveCall(library, "secret_password_clearv_sync", f.clear) &&
                     resolveCall(library, "secret_password_free", f.freePassword) &&
                     resolveCall(library, "secret_service_get_sync", f.serviceGet);
    if (!all) {
        refuseLibraryLackingACall(library, fileName.c_str());
        return SecretFunctions{};
    }
    f.loaded = true;
    return f;
}

// Opened once; a test that names another file opens that one at its next use.
const SecretFunctions& secret() {
    static std::mutex mutex;
    static std::string openedName;
    static SecretFunctions functions;
    std::lock_guard lock(mutex);
    if (openedName != secretLibraryName()) {
        openedName = secretLibraryName();
        functions = openSecretLibrary(openedName);
    }
    return functions;
}

// The attribute table of one entry: its "name".
struct NameAttribute {
    explicit NameAttribute(const std::string& name) : table(g_hash_table_new(g_str_hash, g_str_equal)) {
        g_hash_table_insert(table, const_cast<char*>("name"), const_cast<char*>(name.c_str()));
    }
    ~NameAttribute() { g_hash_table_unref(table); }
    NameAttribute(const NameAttribute&) = delete;
    NameAttribute& operator=(const NameAttribute&) = delete;
    GHashTable* table;
};

Error libraryMissingError(const std::string& what) {
    return Error(kCredentialsErrorDomain, static_cast<std::int64_t>(CredentialsErrorCode::unwritable),
                 "The keychain could not " + what + ": the keychain library " + secretLibraryName() +
                     " is not available");
}

const SecretSchema* schema() {
    static const SecretSchema kSchema = {
        "app.tickora.Credential",
        SECRET_SCHEMA_NONE,
        {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &kSchema;
}

// Takes the error (freeing it) and returns its message.
std::string takeMessage(GError* error) {
    std::string message = error && error->message ? error->message : "unknown error";
    if (error) g_error_free(error);
    return message;
}

Error keychainError(const std::string& what, GError* error) {
    return Error(kCredentialsErrorDomain, static_cast<std::int64_t>(CredentialsErrorCode::unwritable),
                 "The keychain could not " + what + ": " + takeMessage(error));
}

}  // namespace

std::optional<std::string> Keychain::lookup(const std::string& name) {
    if (!secret().loaded) return std::nullopt;
    GError* error = nullptr;
    const NameAttribute attributes(name);
    gchar* value = secret().lookup(schema(), attributes.table, nullptr, &error);
    if (error) {
        devlog("Keychain lookup failed: %s", takeMessage(error).c_str());
        return std::nullopt;
    }
    if (!value) return std::nullopt;
    std::string out(value);
    secret().freePassword(value);
    return out;
}

Status Keychain::store(const std::string& name, const std::string& value) {
    if (!secret().loaded) return libraryMissingError("store " + name);
    GError* error = nullptr;
    const std::string label = "Tickora: " + name;
    const NameAttribute attributes(name);
    secret().store(schema(), attributes.table, SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(),
                   nullptr, &error);
    if (error) return keychainError("store " + name, error);
    return {};
}

Status Keychain::remove(const std::string& name) {
    if (!secret().loaded) return libraryMissingError("remove " + name);
    GError* error = nullptr;
    const NameAttribute attributes(name);
    secret().clear(schema(), attributes.table, nullptr, &error);
    if (error) return keychainError("remove " + name, error);
    return {};
}

bool Keychain::isAvailable() {
    // Connecting loads the service's collections; it fails at once without a
    // session bus, and with one when nothing owns or can start the service.
    if (!secret().loaded) {
        devlog("No keychain library (%s); credentials stay in the private file", secretLibraryName().c_str());
        return false;
    }
    GError* error = nullptr;
    SecretService* service = secret().serviceGet(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    if (!service) {
        devlog("No Secret Service (%s); credentials stay in the private file", takeMessage(error).c_str());
        return false;
    }
    g_object_unref(service);
    return true;
}

bool Keychain::installIfAvailable() {
    if (!isAvailable()) return false;
    Credentials::setStore(std::make_shared<Keychain>());
    return true;
}

void Keychain::setLibraryNameForTesting(const std::string& fileName) {
    secretLibraryName() = fileName.empty() ? kDefaultSecretLibraryName : fileName;
}

void Keychain::installOnFirstUse() {
    Credentials::setStore(std::make_shared<StoreChosenOnFirstUse>([]() -> std::shared_ptr<CredentialStore> {
        if (isAvailable()) return std::make_shared<Keychain>();
        return std::make_shared<CredentialsFile>();
    }));
}

}  // namespace tickora
