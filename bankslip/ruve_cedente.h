#pragma once

#include "bankslip/ruve_boleto_types.h"

#include <QString>
#include <memory>

class TRUVeBoleto;

// The assignor's credentials at the bank API. ClientSecret and KeyUser are secrets: nothing here prints,
// logs or streams them.
class TRUVeCedenteWS {
public:
    const QString& ClientID() const { return m_clientID; }
    const QString& ClientSecret() const { return m_clientSecret; }
    const QString& KeyUser() const { return m_keyUser; }
    const QString& Scope() const { return m_scope; }
    void SetClientID(const QString& value);
    void SetClientSecret(const QString& value);
    void SetKeyUser(const QString& value);
    void SetScope(const QString& value);

    bool IndicadorPix = false;
    bool IndicadorEmail = false;
    bool IndicadorSMS = false;

private:
    QString m_clientID;
    QString m_clientSecret;
    QString m_keyUser;
    QString m_scope;
};

// The assignor's PIX key.
class TRUVeBoletoChavePIX {
public:
    TRUVePIXTipoChave TipoChavePIX = TRUVePIXTipoChave::tchNenhuma;
    QString Chave;
};

// The assignor: who issues the slips and receives the money. Branch and account sizes come from the bank
// selected in the owning component.
class TRUVeCedente {
public:
    explicit TRUVeCedente(TRUVeBoleto* AOwner);

    // A copy of everything the assignor holds, which a reader of a return file keeps before it reads and
    // puts back when the file is refused: a refused file changes nothing.
    std::unique_ptr<TRUVeCedente> Copia() const;
    void Restaurar(const TRUVeCedente& ACopia);

    TRUVeBoleto* RUVeBoleto() const { return m_boleto; }

    QString Nome;
    QString FantasiaCedente;
    QString CodigoCedente;
    QString CodigoTransmissao;
    QString AgenciaDigito;
    QString ContaDigito;
    QString DigitoVerificadorAgenciaConta;
    QString Modalidade;
    QString Convenio;
    QString CodigoFlash;
    QString Operacao;
    TRUVeTipoCarteira TipoCarteira = TRUVeTipoCarteira::tctSimples;
    TRUVeResponEmissao ResponEmissao = TRUVeResponEmissao::tbCliEmite;
    TRUVeCaracTitulo CaracTitulo = TRUVeCaracTitulo::tcSimples;
    TRUVeIdentDistribuicao IdentDistribuicao = TRUVeIdentDistribuicao::tbClienteDistribui;
    TRUVeTipoDocumento TipoDocumento = TRUVeTipoDocumento::Tradicional;
    TRUVePessoaCedente TipoInscricao = TRUVePessoaCedente::pJuridica;
    QString Logradouro;
    QString NumeroRes;
    QString Complemento;
    QString Bairro;
    QString Cidade;
    QString UF;
    QString CEP;
    QString Telefone;
    TRUVeIntegradoraBoleto IntegradoraBoleto = TRUVeIntegradoraBoleto::tibNenhum;
    // The client code the bank gave the company, for the wallets whose barcode carries it (Itaú's wallets
    // that identify a slip by the company's own number).
    QString bankClientCode;

    const QString& Agencia() const { return m_agencia; }
    // A non-zero number is zero-filled to the bank's branch size; anything else is kept as typed.
    void SetAgencia(const QString& value);
    const QString& Conta() const { return m_conta; }
    void SetConta(const QString& value);
    const QString& CNPJCPF() const { return m_cnpjCpf; }
    // Validated as CPF or CNPJ and stored formatted; an invalid number raises the validator's message.
    void SetCNPJCPF(const QString& value);

    TRUVeCedenteWS& CedenteWS() { return m_cedenteWS; }
    TRUVeBoletoChavePIX& PIX() { return m_pix; }

private:
    // Copies only through Copia and Restaurar: the assignor belongs to its component.
    TRUVeCedente(const TRUVeCedente&) = default;
    TRUVeCedente& operator=(const TRUVeCedente&) = default;

    TRUVeBoleto* m_boleto;
    QString m_agencia;
    QString m_conta;
    QString m_cnpjCpf;
    TRUVeCedenteWS m_cedenteWS;
    TRUVeBoletoChavePIX m_pix;
};
