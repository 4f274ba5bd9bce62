#pragma once

// The subject and message the purchase NF-e window offers for its mails. They are the company's mail texts
// in the ini file (section "Email", keys suffixed with the digits of the company's CNPJ), the same keys the
// company register and the sales desk read and write.

#include <QString>

class TCustomIniFile;

namespace talvex::fiscal {

class NFeCompraEmailConfig {
public:
    NFeCompraEmailConfig(TCustomIniFile& ini, const QString& cnpj);

    QString Assunto;
    // The memo's text, "\n" between lines.
    QString Mensagem;

    void Carregar();
    // Writes both texts and flushes the file; an ini file that cannot be written raises an error (nothing
    // reports success before the write went through).
    void Gravar();

private:
    TCustomIniFile& m_ini;
    QString m_sufixo;
};

} // namespace talvex::fiscal
