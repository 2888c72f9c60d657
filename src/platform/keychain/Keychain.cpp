#include "platform/keychain/Keychain.h"

#include <libsecret/secret.h>

#include "platform/DevLog.h"

namespace tickora {

namespace {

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
    GError* error = nullptr;
    gchar* value = secret_password_lookup_sync(schema(), nullptr, &error, "name", name.c_str(), nullptr);
    if (error) {
        devlog("Keychain lookup failed: %s", takeMessage(error).c_str());
        return std::nullopt;
    }
    if (!value) return std::nullopt;
    std::string out(value);
    secret_password_free(value);
    return out;
}

Status Keychain::store(const std::string& name, const std::string& value) {
    GError* error = nullptr;
    const std::string label = "Tickora: " + name;
    secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), nullptr,
                               &error, "name", name.c_str(), nullptr);
    if (error) return keychainError("store " + name, error);
    return {};
}

Status Keychain::remove(const std::string& name) {
    GError* error = nullptr;
    secret_password_clear_sync(schema(), nullptr, &error, "name", name.c_str(), nullptr);
    if (error) return keychainError("remove " + name, error);
    return {};
}

bool Keychain::isAvailable() {
    // Connecting loads the service's collections; it fails at once without a
    // session bus, and with one when nothing owns or can start the service.
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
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

void Keychain::installOnFirstUse() {
    Credentials::setStore(std::make_shared<StoreChosenOnFirstUse>([]() -> std::shared_ptr<CredentialStore> {
        if (isAvailable()) return std::make_shared<Keychain>();
        return std::make_shared<CredentialsFile>();
    }));
}

}  // namespace tickora
