#pragma once

// The card-payment validator's messages that travel through the MF-e integrator: four requests, each written
// as a command file of the component "VFP-e", and their four answers. Each message's fields are one table
// that its writer (and, for the payment request, its reader) goes through.

#include "fiscal/dfe/integrador.h"

#include <QString>

class TEnviarPagamento {
public:
    int Identificador = 0;
    QString ChaveAcessoValidador;
    QString ChaveRequisicao;
    QString Estabelecimento;
    QString SerialPOS;
    QString CNPJ;
    double IcmsBase = 0;
    double ValorTotalVenda = 0;
    bool HabilitarMultiplosPagamentos = false;
    bool HabilitarControleAntiFraude = false;
    QString CodigoMoeda;
    bool EmitirCupomNFCE = false;
    QString OrigemPagamento;

    void Clear();
    // With the validator's test key, ValorTotalVenda goes as the test validator reads it ("10,5").
    QString AsXMLString(const QString& ChaveValidadorTeste = QString()) const;
    // Reads a request back: its identifier, keys, establishment, CNPJ, POS and the two amounts.
    void SetXMLString(const QString& AValue);
};

class TStatusPagamento {
public:
    int Identificador = 0;
    QString ChaveAcessoValidador;
    QString CodigoAutorizacao;
    QString Bin;
    QString DonoCartao;
    QString DataExpiracao;
    QString InstituicaoFinanceira;
    int Parcelas = 0;
    QString CodigoPagamento;
    double ValorPagamento = 0;
    int IDFila = 0;
    QString Tipo;
    int UltimosQuatroDigitos = 0;

    void Clear();
    QString AsXMLString() const;
};

class TVerificarStatusValidador {
public:
    int Identificador = 0;
    QString ChaveAcessoValidador;
    int IDFila = 0;
    QString CNPJ;

    void Clear();
    QString AsXMLString() const;
};

class TRespostaFiscal {
public:
    int Identificador = 0;
    QString ChaveAcessoValidador;
    int IDFila = 0;
    QString ChaveAcesso;
    QString Nsu;
    QString NumerodeAprovacao;
    QString Bandeira;
    QString Adquirente;
    QString CNPJ;
    QString ImpressaoFiscal;
    QString NumeroDocumento;

    void Clear();
    QString AsXMLString() const;
};

// Answers: setting XML keeps the text and reads it. A missing element reads as empty or 0; a number that
// is not one raises EIntegradorException naming the element.
class TRespostaValidador {
public:
    virtual ~TRespostaValidador() = default;
    TIntegradorResposta IntegradorResposta;
    const QString& XML() const { return FXML; }
    void SetXML(const QString& AValue) {
        FXML = AValue;
        Ler(AValue);
    }

protected:
    virtual void Ler(const QString& AValue) = 0;

private:
    QString FXML;
};

class TRespostaPagamento : public TRespostaValidador {
public:
    int IDPagamento = 0;
    QString Mensagem;
    QString StatusPagamento;
    QString Retorno;

protected:
    void Ler(const QString& AValue) override;
};

// A text that is no integrator answer (neither "retorno" nor "Integrador" in it) is Retorno whole.
class TRespostaStatusPagamento : public TRespostaValidador {
public:
    QString Retorno;

protected:
    void Ler(const QString& AValue) override;
};

class TRespostaVerificarStatusValidador : public TRespostaValidador {
public:
    QString CodigoAutorizacao;
    QString Bin;
    QString DonoCartao;
    QString DataExpiracao;
    QString InstituicaoFinanceira;
    int Parcelas = 0;
    int UltimosQuatroDigitos = 0;
    QString CodigoPagamento;
    double ValorPagamento = 0;
    int IDFila = 0;
    QString Tipo;
    QString Retorno;

protected:
    void Ler(const QString& AValue) override;
};

// As TRespostaStatusPagamento, into IdRespostaFiscal.
class TRetornoRespostaFiscal : public TRespostaValidador {
public:
    QString IdRespostaFiscal;

protected:
    void Ler(const QString& AValue) override;
};
