/*
 * Loads and stores a company's mail subject and message in the ini file; Gravar writes whatever
 * the two public fields hold, so Carregar comes first.
 */
#include "fiscaltables/nfe_compra_email_config.h"

#include "fiscaltables/nfe_compra.h"
#include "platform/base/ini_file.h"

namespace talvex::fiscal {

namespace {

const QString kSecao = QStringLiteral("Email");
} // namespace

// Only the digits enter the key names, so a CNPJ with or without punctuation reaches the same
// entries.
NFeCompraEmailConfig::NFeCompraEmailConfig(TCustomIniFile& ini, const QString& cnpj)
    : m_ini(ini), m_sufixo(NFeCompra::SomenteNumeros(cnpj)) {}

void NFeCompraEmailConfig::Carregar() {
    Assunto = m_ini.ReadString(kSecao, QStringLiteral("Assunto_") + m_sufixo, QString());
    Mensagem = m_ini.ReadMemo(kSecao, QStringLiteral("Mensagem_") + m_sufixo);
}

void NFeCompraEmailConfig::Gravar() {
    m_ini.WriteString(kSecao, QStringLiteral("Assunto_") + m_sufixo, Assunto);
    m_ini.WriteMemo(kSecao, QStringLiteral("Mensagem_") + m_sufixo, Mensagem);
    m_ini.UpdateFile();
}

} // namespace talvex::fiscal
