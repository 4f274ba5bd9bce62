#pragma once

#include <QString>

class TCustomIniFile;

// Settings that are secrets (passwords, tokens, keys) are kept encrypted with the installation key:
// AES-256-GCM, a fresh 96-bit nonce per value, stored as a fixed prefix plus base64 of nonce|ciphertext|tag.
QString ProtectSetting(const QString& clear);
// A value without the prefix is a clear value left by an older file and comes back as it is. A damaged value,
// or one protected with another key, raises ERUVeException.
QString UnprotectSetting(const QString& stored);
bool IsProtectedSetting(const QString& value);

// The installation key: 32 random bytes, created on first use with permission 0600 in a folder with 0700. A
// key file that others can read, or that another user owns, is refused.
void SetInstallationKeyFile(const QString& path);
QString InstallationKeyFile();

// A clear value found in the file is returned and rewritten protected at once, so secrets do not stay in
// clear.
QString ReadProtectedString(TCustomIniFile& ini, const QString& Section, const QString& Ident,
                            const QString& Default);
void WriteProtectedString(TCustomIniFile& ini, const QString& Section, const QString& Ident,
                          const QString& clear);
