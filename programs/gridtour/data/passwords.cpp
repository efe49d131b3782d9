/*
 * Stores a password as a salted libsodium hash and checks a typed one against it, with the empty
 * password kept as an empty string.
 */
#include "programs/gridtour/data/passwords.h"

#include <sodium.h>

#include "platform/rtl/exceptions.h"

namespace {

void EnsureSodiumReady() {
    // Initialised once, on the first call; sodium_init gives 1 when the library already runs,
    // which counts as ready.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw Exception("The password library cannot be started");
}

}  // namespace

String HashPassword(const String& password, THashCost cost) {
    if (password.empty()) return {};
    EnsureSodiumReady();
    const bool guarding = cost == THashCost::Guarding;
    char hashed[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hashed, password.data(), password.size(),
                          guarding ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN,
                          guarding ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN) != 0)
        throw Exception("Not enough memory to hash the password");
    return hashed;
}

bool PasswordMatches(const String& stored, const String& typed) {
    if (stored.empty()) return typed.empty();
    EnsureSodiumReady();
    // The stored string carries its own salt and limits, so hashes of both costs verify alike.
    return crypto_pwhash_str_verify(stored.c_str(), typed.data(), typed.size()) == 0;
}
