#pragma once

// Helpers the settings classes share: folder texts and the secrets kept in the settings file.

#include <QDateTime>
#include <QString>
#include <functional>

class TCustomIniFile;

namespace talvex::dfe::conf {

// Trimmed, with a trailing separator (empty stays empty).
QString comSeparador(const QString& path);
QString pastaAplicacao();

// Secrets go to the file protected with the installation key. Older files hold them as the base64 of the
// text scrambled with a key (or of the plain text); those are still read, and rewritten protected.
QString lerSegredo(TCustomIniFile& ini, const QString& secao, const QString& chave,
                   const std::function<QString(const QString&)>& legado);
void gravarSegredo(TCustomIniFile& ini, const QString& secao, const QString& chave, const QString& clear);
QString base64Scrambled(const QString& raw, const QByteArray& key);

QDateTime agoraSeVazio(const QDateTime& d);
void criarPasta(const QString& p);
QString anexarNivel(const QString& path, const QString& nome);

} // namespace talvex::dfe::conf
