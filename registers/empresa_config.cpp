/*
 * Loads and saves one company's settings between an ini file and a map of values held in memory,
 * driven by the table of ChavesConfig. Loading goes step by step through ler, which turns the
 * stored text into the setting's form and falls back on padrao; saving goes through gravar, which
 * writes the map back. SetValor and the getters touch the map alone, so an edit reaches the file
 * at the next save of its step. The ini object is held by reference and must outlive the
 * ConfigEmpresa.
 */
#include "registers/empresa_config.h"

#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/base/text_codec.h"
#include "platform/crypto/certificate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace talvex::registers {

namespace {

// Strips the punctuation so that "12.345/0001" and "123450001" give the same key suffix; text
// without digits gives an empty one.
QString digitosCfg(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c.isDigit())
            r += c;
    return r;
}

// An empty or non-numeric text returns false, which lets ler tell a missing value from a stored 0;
// valor is then 0 and must not be used.
bool inteiroCfg(const QString& texto, int& valor) {
    bool ok = false;
    valor = texto.trimmed().toInt(&ok);
    return ok;
}

} // namespace

QString PastaLogsPadrao() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (base.isEmpty())
        base = QCoreApplication::applicationDirPath();
    // The folder is returned with its closing slash, so a file name can be appended directly.
    return QDir(base).filePath(QStringLiteral("Logs")) + QLatin1Char('/');
}

QString PastaSchemasPadrao(const QString& familia, const QString& versao) {
    // The folders of cmake/Schemas.cmake.
    static const struct {
        const char *familia, *versao, *pasta;
    } kPastas[] = {
        {"CTe", "ve400", "CTe"},
        {"CTe", "ve300", "CTe/PL_CTe_300a_NT2022.001"},
        {"MDFe", "ve300", "MDFe"},
    };
    // A pair with no row in the table keeps this name: "MDFe" with "ve100" gives
    // Schemas/MDFe/ve100/, while "CTe" with "ve400" is replaced by its row and gives Schemas/CTe/.
    QString pasta = familia + QLatin1Char('/') + versao;
    for (const auto& p : kPastas)
        if (familia == QLatin1String(p.familia) && versao == QLatin1String(p.versao))
            pasta = QString::fromLatin1(p.pasta);
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Schemas/") + pasta) +
           QLatin1Char('/');
}

ConfigEmpresa::ConfigEmpresa(TCustomIniFile& ini, const QString& cnpj)
    : m_ini(ini), m_sufixo(digitosCfg(cnpj)) {}

// "Senha_" with the suffix 123450001 becomes "Senha_123450001"; a key without the closing
// underscore is used unchanged for every company.
QString ConfigEmpresa::NomeChave(const ChaveConfig& c) const {
    return c.PorEmpresa() ? c.Chave + m_sufixo : c.Chave;
}

// Resolves the "@" markers at reading time, because the folders depend on the running installation
// and on values already loaded.
QString ConfigEmpresa::padrao(const ChaveConfig& c) const {
    if (c.Padrao == QLatin1String("@Logs"))
        return PastaLogsPadrao();
    if (c.Padrao.startsWith(QLatin1String("@Schemas:"))) {
        // The name of the version chosen on the same page, which loads before the folder.
        const QString idVersao = c.Padrao.mid(9);
        const ChaveConfig* versao = AcharChaveConfig(idVersao);
        const QStringList nomes = versao ? ListaConfig(versao->Lista) : QStringList();
        // With "@Schemas:CTe.VersaoDF" and 2 loaded for that id, the list gives "ve400" and the
        // family is the part before the dot, "CTe". A version not loaded yet would count as
        // position 0, so its entry must come before the folder in the table.
        const int i = versao ? m_valores.value(versao->Id).toInt() : -1;
        return PastaSchemasPadrao(idVersao.section(QLatin1Char('.'), 0, 0),
                                  i >= 0 && i < nomes.size() ? nomes.at(i) : QString());
    }
    return c.Padrao;
}

QVariant ConfigEmpresa::ler(const ChaveConfig& c) {
    const QString secao = c.Secoes.last();
    const QString chave = NomeChave(c);
    const QString def = padrao(c);
    switch (c.Forma) {
    case FormaConfig::Booleano: {
        // Read as text, not as a boolean, so that a missing or unreadable value takes the default;
        // any number other than 0 is true.
        int v = 0;
        if (!inteiroCfg(m_ini.ReadString(secao, chave, QString()), v))
            return def == QLatin1String("1");
        return v != 0;
    }
    case FormaConfig::Inteiro:
    case FormaConfig::Lista: {
        int v = 0;
        if (!inteiroCfg(m_ini.ReadString(secao, chave, QString()), v))
            return def.toInt();
        return v;
    }
    case FormaConfig::Decimal:
        return m_ini.ReadFloat(secao, chave, def.toDouble());
    case FormaConfig::Memo:
        // A memo takes no default: Padrao is ignored for this form.
        return m_ini.ReadMemo(secao, chave);
    case FormaConfig::Protegido: {
        const QString guardado = m_ini.ReadString(secao, chave, def);
        if (!IsProtectedSetting(guardado) || IsUnboundProtectedSetting(guardado)) {
            // A clear value of an older file is used as it is and protected at once where the file allows.
            QString claro = guardado;
            try {
                // The binding carries the section and key the value is read from, so it has to use
                // the same pair as the read above.
                claro = UnprotectSetting(guardado, TProtectBinding::Ini(secao, chave));
            } catch (const ERUVeException&) {
                // A value that cannot be opened is shown as empty and the file is left as it is.
                return QString();
            }
            if (!claro.isEmpty()) {
                try {
                    // Every section of the setting is rewritten, not just the last one that was
                    // read, so the copies stay equal.
                    for (const QString& s : c.Secoes)
                        WriteProtectedString(m_ini, s, chave, claro);
                    m_ini.UpdateFile();
                } catch (const ERUVeException&) {
                    // Rewritten by the next save.
                }
            }
            return claro;
        }
        try {
            return UnprotectSetting(guardado, TProtectBinding::Ini(secao, chave));
        } catch (const ERUVeException&) {
            // Protected with another installation's key: the operator types it again.
            return QString();
        }
    }
    case FormaConfig::Texto:
    case FormaConfig::Estado:
        break;
    }
    return m_ini.ReadString(secao, chave, def);
}

// Writes the value held in memory to each section in the setting's form. An id absent from the map
// is written as false, 0 or empty text, so a step has to be loaded before it is saved.
void ConfigEmpresa::gravar(const ChaveConfig& c) {
    const QString chave = NomeChave(c);
    const QVariant v = m_valores.value(c.Id);
    for (const QString& secao : c.Secoes) {
        switch (c.Forma) {
        case FormaConfig::Booleano:
            m_ini.WriteBool(secao, chave, v.toBool());
            break;
        case FormaConfig::Inteiro:
        case FormaConfig::Lista:
            m_ini.WriteInteger(secao, chave, v.toInt());
            break;
        case FormaConfig::Decimal:
            m_ini.WriteFloat(secao, chave, v.toDouble());
            break;
        case FormaConfig::Memo:
            m_ini.WriteMemo(secao, chave, v.toString());
            break;
        case FormaConfig::Protegido:
            WriteProtectedString(m_ini, secao, chave, v.toString());
            break;
        case FormaConfig::Texto:
        case FormaConfig::Estado:
            m_ini.WriteString(secao, chave, v.toString());
            break;
        }
    }
}

// Follows the table's order, which padrao relies on when a default refers to a setting loaded
// earlier.
void ConfigEmpresa::CarregarEtapa(const QString& etapa) {
    for (const ChaveConfig& c : ChavesConfig())
        if (c.Etapa == etapa)
            m_valores.insert(c.Id, ler(c));
}

void ConfigEmpresa::Carregar() {
    for (const QString& e : EtapasCarga())
        CarregarEtapa(e);
}

void ConfigEmpresa::GravarEtapa(const QString& etapa) {
    for (const ChaveConfig& c : ChavesConfig())
        if (c.Etapa == etapa)
            gravar(c);
    // The file is updated once per step, after all its keys, so AposEtapa runs when the step is
    // already written.
    m_ini.UpdateFile();
}

void ConfigEmpresa::Gravar() {
    for (const QString& e : EtapasGravacao()) {
        GravarEtapa(e);
        if (AposEtapa)
            AposEtapa(e);
    }
}

// Checks the values in memory, not those in the file. It belongs before Gravar, since its messages
// tell the operator that nothing was saved.
void ConfigEmpresa::ConferirCertificado() const {
    const QString arquivo = Texto(QStringLiteral("Certificado.Caminho")).trimmed();
    if (arquivo.isEmpty())
        return;
    const QString fim = QStringLiteral(" Nada foi gravado.");
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ERUVeException(
            QStringLiteral("O arquivo do certificado digital \"%1\" não pôde ser aberto: %2. "
                           "Escolha o arquivo .pfx na página Certificado Digital.")
                .arg(arquivo, f.errorString()) +
            fim);
    // The components take the password as UTF-8, and so is it tried here.
    const talvex::crypto::Pkcs12Result r =
        talvex::crypto::openPkcs12(f.readAll(), Texto(QStringLiteral("Certificado.Senha")).toUtf8());
    switch (r.status) {
    case talvex::crypto::Pkcs12Status::Ok:
        return;
    case talvex::crypto::Pkcs12Status::WrongPassword:
        throw ERUVeException(QStringLiteral("A senha informada não abre o certificado digital \"%1\". "
                                            "Digite a senha correta do certificado e salve de novo.")
                                 .arg(arquivo) +
                             fim);
    case talvex::crypto::Pkcs12Status::NoPrivateKey:
        throw ERUVeException(
            QStringLiteral("O certificado digital \"%1\" não traz a chave privada: exporte "
                           "o certificado A1 com a chave privada (.pfx) e escolha esse arquivo.")
                .arg(arquivo) +
            fim);
    case talvex::crypto::Pkcs12Status::NotPkcs12:
        // Leaves the switch for the general message below, which also serves any status not listed
        // here.
        break;
    }
    throw ERUVeException(QStringLiteral("O arquivo \"%1\" não é um certificado digital A1 (.pfx ou .p12). "
                                        "Escolha o arquivo do certificado na página Certificado Digital.")
                             .arg(arquivo) +
                         fim);
}

// An unknown id raises instead of adding an entry that no save would write.
void ConfigEmpresa::SetValor(const QString& id, const QVariant& valor) {
    const ChaveConfig* c = AcharChaveConfig(id);
    if (!c)
        throw ERUVeException(QStringLiteral("Configuração desconhecida: ") + id);
    if (c->Forma == FormaConfig::Lista && valor.toInt() < 0)
        return;
    m_valores.insert(id, valor);
}

// Goes straight to the file, outside the table and the map, under one key shared by all companies.
QString ConfigEmpresa::PortaWhatsApp() {
    return m_ini.ReadString(QStringLiteral("WPP"), QStringLiteral("Porta"), QString());
}

void ConfigEmpresa::GravarPortaWhatsApp(const QString& porta) {
    m_ini.WriteString(QStringLiteral("WPP"), QStringLiteral("Porta"), porta);
    m_ini.UpdateFile();
}

} // namespace talvex::registers
