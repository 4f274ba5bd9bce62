#pragma once

#include <QString>

class TCustomIniFile;

// Where a protected value belongs: an ini section and key, a table and column, or a file kind and name. The
// place is authenticated with the value, so a value copied to another place does not read back there.
struct TProtectBinding {
    QString Scope;
    QString Name;
    static TProtectBinding Ini(const QString& section, const QString& key);
    static TProtectBinding Column(const QString& table, const QString& column);
    static TProtectBinding File(const QString& kind, const QString& name);
};

// Settings that are secrets (passwords, tokens, keys) are kept encrypted with the installation key:
// AES-256-GCM, a fresh 96-bit nonce per value, the key's identifier and the binding as associated data,
// stored as a fixed prefix plus base64 of key id|nonce|ciphertext|tag.
QString ProtectSetting(const QString& clear, const TProtectBinding& binding);
// A value without the prefix is a clear value left by an older file and comes back as it is. A damaged value,
// one protected with another key or for another place raises ERUVeException; so does a missing key file,
// naming the file to restore (a new key is never made to read old values).
QString UnprotectSetting(const QString& stored, const TProtectBinding& binding);
bool IsProtectedSetting(const QString& value);
// True for a protected value written before values were bound to their place (read, and worth rewriting).
bool IsUnboundProtectedSetting(const QString& value);

// The installation key: 32 random bytes, created when the first value is protected, with permission 0600 in
// a folder with 0700. A key file that others can read, or that another user owns, is refused.
void SetInstallationKeyFile(const QString& path);
QString InstallationKeyFile();
// The key carried from one workstation to another: exported to a new private file; imported where none is yet
// or where the same key is (a different key in place is refused: values protected with it would be lost).
void ExportInstallationKey(const QString& destination);
void ImportInstallationKey(const QString& source);

// Bound to the section and key. A clear (or unbound) value found in the file is returned and rewritten
// protected at once, so secrets do not stay in clear.
QString ReadProtectedString(TCustomIniFile& ini, const QString& Section, const QString& Ident,
                            const QString& Default);
void WriteProtectedString(TCustomIniFile& ini, const QString& Section, const QString& Ident,
                          const QString& clear);
