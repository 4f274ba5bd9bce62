#pragma once

#include <QString>

enum class TRUVeValTipoDocto {
    docCPF,
    docCNPJ,
    docUF,
    docInscEst,
    docCEP,
    docEmail,
    docGTIN,
    docPrefixoGTIN
};

// Shared document validator: CPF, CNPJ, state registrations of the 27 states, postal codes, e-mail addresses
// and GTIN codes. Validar fills MsgErro with the reason shown to the operator; an empty MsgErro means valid.
class TRUVeValidador {
public:
    TRUVeValTipoDocto TipoDocto = TRUVeValTipoDocto::docCPF;
    QString Documento;
    // The state abbreviation for docInscEst and (optionally) docCEP.
    QString Complemento;

    bool Validar();
    const QString& MsgErro() const { return m_msgErro; }

    // Formatted document: CPF "000.000.000-00", CNPJ "00.000.000/0000-00", CEP "00000-000"; other kinds
    // and texts of the wrong length come back as given.
    QString Formatar() const;

    // One-call forms; each returns the failure text, empty when the document is valid.
    static QString ValidarCPF(const QString& documento);
    static QString ValidarCNPJ(const QString& documento);
    static QString ValidarCNPJouCPF(const QString& documento);
    static QString ValidarUF(const QString& uf);
    // "ISENTO" (exempt) is accepted for every state.
    static QString ValidarIE(const QString& ie, const QString& uf);
    static QString ValidarCEP(const QString& cep, const QString& uf = QString());
    static QString ValidarEmail(const QString& email);
    static QString ValidarGTIN(const QString& gtin);
    static QString ValidarPrefixoGTIN(const QString& gtin);

    static QString FormatarCPF(const QString& documento);
    static QString FormatarCNPJ(const QString& documento);
    static QString FormatarCEP(const QString& cep);

private:
    QString m_msgErro;
};
