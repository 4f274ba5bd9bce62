#pragma once

#include "bankslip/ruve_boleto_types.h"
#include "components/ruve_object_list.h"
#include "platform/base/currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

// A date range of an API list query; null dates leave that end open.
class TRUVeDataPeriodo {
public:
    QDate DataInicio;
    QDate DataFinal;
};

// Filter of a bank API list query.
class TRUVeBoletoWSFiltroConsulta {
public:
    TRUVeBoletoWSFiltroConsulta();

    TRUVeIndicadorSituacaoBoleto indicadorSituacao = TRUVeIndicadorSituacaoBoleto::isbNenhum;
    int contaCaucao = 0;
    QString cnpjCpfPagador;
    int codigoEstadoTituloCobranca = 0;
    TRUVeIndicadorBoletoVencido boletoVencido = TRUVeIndicadorBoletoVencido::ibvNenhum;
    long double indiceContinuidade = 0;
    int modalidadeCobranca = 0;
    int carteira = 0;
    int carteiraVariacao = 0;
    int NumeroProtocolo = 0;
    QString Identificador;

    TRUVeDataPeriodo* dataVencimento() const { return m_dataVencimento.get(); }
    TRUVeDataPeriodo* dataRegistro() const { return m_dataRegistro.get(); }
    TRUVeDataPeriodo* dataMovimento() const { return m_dataMovimento.get(); }
    // The filter takes the given range in place of the one it holds.
    void SetdataVencimento(std::unique_ptr<TRUVeDataPeriodo> value);
    void SetdataRegistro(std::unique_ptr<TRUVeDataPeriodo> value);
    void SetdataMovimento(std::unique_ptr<TRUVeDataPeriodo> value);

    // Back to the initial values; the range objects stay, with their dates cleared.
    void Clear();

private:
    std::unique_ptr<TRUVeDataPeriodo> m_dataVencimento;
    std::unique_ptr<TRUVeDataPeriodo> m_dataRegistro;
    std::unique_ptr<TRUVeDataPeriodo> m_dataMovimento;
};

class TRUVeBoletoHeader {
public:
    QString Versao;
    QString Autenticacao;
    QString Usuario_Servico;
    QString Usuario;
    TOperacao Operacao = TOperacao::tpInclui;
    int Indice = 0;
    QString Sistema_Origem;
    QString Id_Origem;
    QDateTime Data_Hora;
    QString Id_Processo;
    QString CNPJCPF_Beneficiario;

    const QString& Agencia() const { return m_agencia; }
    const QString& ContaCorrente() const { return m_contaCorrente; }
    // An empty value keeps the stored one.
    void SetAgencia(const QString& value);
    void SetContaCorrente(const QString& value);

    void Assign(const TRUVeBoletoHeader& source);

private:
    QString m_agencia;
    QString m_contaCorrente;
};

class TRUVeBoletoRejeicao {
public:
    QString Campo;
    QString Mensagem;
    QString Valor;
    QString Codigo;
    QString Versao;
    QString Ocorrencia;

    void Assign(const TRUVeBoletoRejeicao& source) { *this = source; }
};

class TRUVeBoletoListaRejeicao : public TRUVeObjectList<TRUVeBoletoRejeicao> {};

class TRUVeBoletoControleNegocial {
public:
    QString OriRetorno;
    QString CodRetorno;
    QString NSU;
    QString Retorno;
};

class TRUVeBoletoComprovante {
public:
    QDate Data;
    QString Hora;
};

class TRUVeBoletoIDBoleto {
public:
    QString IDBoleto;
    QString CodBarras;
    QString LinhaDig;
    QString NossoNum;
    QString URL;
    QString URLPDF;
};

class TRUVeBoletoSacadoRet {
public:
    TRUVePessoa Pessoa = TRUVePessoa::pFisica;
    QString NomeSacado;
    QString CNPJCPF;
    QString Logradouro;
    QString Numero;
    QString Complemento;
    QString Bairro;
    QString Cidade;
    QString UF;
    QString CEP;
    QString Email;
    QString Fone;

    void Assign(const TRUVeBoletoSacadoRet& source) { *this = source; }
};

class TRUVeBoletoSacadoAvalistaRet {
public:
    TRUVePessoa Pessoa = TRUVePessoa::pFisica;
    QString NomeAvalista;
    QString CNPJCPF;
};

// Title data as a bank API returned it.
class TRUVeBoletoTituloRet {
public:
    TRUVeBoletoSacadoRet Sacado;
    TRUVeBoletoSacadoAvalistaRet SacadoAvalista;
    QStringList Mensagem;
    QStringList Informativo;
    QStringList Instrucoes;

    QString CodBarras, LinhaDig, URL, NossoNumero, NossoNumeroCorrespondente, SeuNumero, NumeroDocumento,
        EspecieDoc, EspecieMod, Carteira, UsoBanco, CodigoCliente, Contrato;
    int Modalidade = 0;
    int Parcela = 0;
    TRUVeAceiteTitulo Aceite = TRUVeAceiteTitulo::atSim;
    TRUVeCarteiraEnvio CarteiraEnvio = TRUVeCarteiraEnvio::tceCedente;
    TRUVeCaracTitulo CaracTitulo = TRUVeCaracTitulo::tcSimples;
    TRUVeResponEmissao ResponsavelPelaEmissao = TRUVeResponEmissao::tbCliEmite;

    QString CodigoEstadoTituloCobranca, EstadoTituloCobranca, CodigoCanalTituloCobranca,
        CodigoOcorrenciaCartorio;
    int LiquidadoBanco = 0;

    QDate Vencimento, DataDocumento, DataProcessamento, DataRegistro, DataMovimento, DataCredito,
        DataAbatimento, DataDesconto, DataDesconto2, DataDesconto3, DataMoraJuros, DataMulta, DataProtesto,
        DataBaixa, DataLimitePagto;
    QString HoraBaixa;
    int DiasDeProtesto = 0;
    TRUVeTipoDiasIntrucao TipoDiasProtesto = TRUVeTipoDiasIntrucao::diCorridos;

    Currency ValorDocumento, ValorDespesaCobranca, ValorAbatimento, valorAbatimentoTituloCobranca,
        ValorDesconto, ValorDesconto2, ValorDesconto3, ValorMoraJuros, ValorMulta, ValorIOF,
        ValorOutrasDespesas, ValorOutrosCreditos, ValorRecebido, ValorPago, ValorMinPagamento,
        ValorMaxPagamento, PercentualMinPagamento, PercentualMaxPagamento;
    long double ValorTarifa = 0;
    long double ValorAtual = 0;
    double PercentualMulta = 0;
    bool MultaValorFixo = false;

    QString Instrucao1, Instrucao2, Instrucao3, CodigoMora;
    TRUVeCodigoNegativacao CodigoNegativacao = TRUVeCodigoNegativacao::cnNenhum;
    TRUVeCodigoDesconto CodigoDesconto = TRUVeCodigoDesconto::cdSemDesconto;
    TRUVeCodigoJuros CodigoMoraJuros = TRUVeCodigoJuros::cjValorDia;
    TRUVeCodigoMulta CodigoMulta = TRUVeCodigoMulta::cmValorFixo;
    TTipo_Pagamento TipoPagamento = TTipo_Pagamento::tpAceita_Qualquer_Valor;
    int QtdePagamentoParcial = 0;
    int QtdeParcelas = 0;

    QString EMV, UrlPix, TxId;

    // Leaves ValorTarifa, valorAbatimentoTituloCobranca, CodigoOcorrenciaCartorio and ResponsavelPelaEmissao
    // as they are.
    void Assign(const TRUVeBoletoTituloRet& source);
};

class TRUVeBoletoDadosRet {
public:
    TRUVeBoletoControleNegocial ControleNegocial;
    TRUVeBoletoComprovante Comprovante;
    QString Excecao;
    TRUVeBoletoIDBoleto IDBoleto;
    TRUVeBoletoTituloRet TituloRet;

    void Assign(const TRUVeBoletoDadosRet& source);
};

// One bank API response.
class TRUVeBoletoRetornoWS {
public:
    TRUVeBoletoHeader Header;
    QString CodRetorno;
    QString OriRetorno;
    QString MsgRetorno;
    int HTTPResultCode = 0;
    QString JSON;
    QString JSONEnvio;
    TRUVeBoletoDadosRet DadosRet;
    bool indicadorContinuidade = false;
    int proximoIndice = 0;

    TRUVeBoletoListaRejeicao& ListaRejeicao() { return m_listaRejeicao; }
    const TRUVeBoletoListaRejeicao& ListaRejeicao() const { return m_listaRejeicao; }
    TRUVeBoletoRejeicao* CriarRejeicaoLista() { return m_listaRejeicao.New(); }

    // Copies everything but JSONEnvio; the source's rejections are appended to the ones held.
    virtual void Assign(const TRUVeBoletoRetornoWS& source);
    virtual ~TRUVeBoletoRetornoWS() = default;

private:
    TRUVeBoletoListaRejeicao m_listaRejeicao;
};

class TListaRUVeBoletoRetornoWS : public TRUVeObjectList<TRUVeBoletoRetornoWS> {};
