#pragma once

#include "bankslip/ruve_boleto_retorno_ws.h"
#include "bankslip/ruve_boleto_types.h"
#include "bankslip/ruve_tipo_ocorrencia.h"
#include "components/ruve_object_list.h"
#include "platform/base/currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QIODevice;
class TRUVeBoleto;
class TRUVeTitulo;
class TRUVeTitulosAReciclar;

class TRUVeSacadoAvalista {
public:
    TRUVePessoa Pessoa = TRUVePessoa::pFisica;
    QString NomeAvalista;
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
    QString InscricaoNr;
};

// The payer.
class TRUVeSacado {
public:
    // Each title a return file reads makes one: from a pool as the titles are (the general heap, giving
    // back a hundred thousand of them at once, merges its free memory over and over).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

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
    QString Mensagem;
    TRUVeSacadoAvalista SacadoAvalista;

    const QString& Avalista() const { return SacadoAvalista.NomeAvalista; }
    void SetAvalista(const QString& value) {
        if (value != SacadoAvalista.NomeAvalista)
            SacadoAvalista.NomeAvalista = value;
    }
};

// Settlement a return file reports.
class TRUVeTituloLiquidacao {
public:
    int Banco = 0;
    QString Agencia;
    QString Origem;
    QString FormaPagto;
};

// An invoice the slip refers to.
class TRUVeDadosNFe {
public:
    QString NumNFe;
    Currency ValorNFe;
    QDate EmissaoNFe;
    QString ChaveNFe;
};

class TRUVeListadeNFes : public TRUVeObjectList<TRUVeDadosNFe> {};

// PIX data of a hybrid slip.
class TRUVeBoletoPIXQRCode {
public:
    QString emv;
    QString url;
    QString txId;

    // The BR Code of a dynamic charge by location for the title's assignor. Refuses an empty URL or TXID, and
    // any payload the BR Code rules cannot carry; emv is left as it was on a refusal.
    void PIXQRCodeDinamico(const QString& AURL, const QString& ATXID, TRUVeTitulo* ATitulo);
    // A return file's URL and transaction id: kept also when the beneficiary lacks the name or city the
    // payload needs (the payload is then left empty); a URL without transaction id is refused.
    void PIXQRCodeDeRetorno(const QString& AURL, const QString& ATXID, TRUVeTitulo* ATitulo);
};

// The command or event a title carries.
class TRUVeOcorrencia {
public:
    explicit TRUVeOcorrencia(TRUVeTitulo* ATitulo) : m_titulo(ATitulo) {}

    TRUVeTipoOcorrencia Tipo = TRUVeTipoOcorrencia::toRemessaRegistrar;
    TRUVeComplementoOcorrenciaOutrosDados ComplementoOutrosDados =
        TRUVeComplementoOcorrenciaOutrosDados::TCompDesconto;

    // The selected bank's code and text of Tipo. For an occurrence read from a return file the code is the
    // one read, and the text is the bank's for that code, or "Outras Ocorrências" when the bank does not know
    // it: a code the bank maps to a fallback type must not read as that type's code.
    QString CodigoBanco() const;
    QString Descricao() const;
    // "<code>-<description>", as the instalments record the last bank occurrence.
    QString TextoOcorrencia() const;

    // The two-digit code a return reader found; empty for an occurrence that did not come from a file.
    const QString& CodeFromReturn() const { return m_codeFromReturn; }
    void SetCodeFromReturn(const QString& code) { m_codeFromReturn = code; }

private:
    TRUVeTitulo* m_titulo;
    QString m_codeFromReturn;
};

// One slip. Setters with rules consult the bank selected in the owning component.
class TRUVeTitulo {
public:
    explicit TRUVeTitulo(TRUVeBoleto* ARUVeBoleto);
    TRUVeTitulo(const TRUVeTitulo&) = delete;
    TRUVeTitulo& operator=(const TRUVeTitulo&) = delete;

    // A file read or written makes and drops titles by the hundred thousand: they come from a pool of blocks
    // of their own size, which the general heap serves slowly at this size and number.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    TRUVeBoleto* RUVeBoleto() const { return m_boleto; }
    // Puts the title back as a new one of ARUVeBoleto; the texts it read from a file go to AGuardar.
    void Reiniciar(TRUVeBoleto* ARUVeBoleto, TRUVeTitulosAReciclar& AGuardar);

    QString LocalPagamento;
    QDate DataDocumento;
    QDateTime DataProcessamento;
    QDate DataRegistro;
    QString NumeroDocumento;
    QString EspecieDoc = QStringLiteral("DM");
    QString EspecieMod;
    TRUVeAceiteTitulo Aceite = TRUVeAceiteTitulo::atNao;
    QString NossoNumeroCorrespondente;
    QString SeuNumero;
    QString UsoBanco;
    TRUVeCarteiraEnvio CarteiraEnvio = TRUVeCarteiraEnvio::tceCedente;
    TRUVeCaracTitulo CaracTitulo = TRUVeCaracTitulo::tcSimples;
    talvex::bankslip::TRUVeTipoImpressao TipoImpressao = talvex::bankslip::TRUVeTipoImpressao::tipNormal;
    QString Competencia;
    QString Referencia;
    QString Versao;
    Currency ValorDespesaCobranca;
    Currency ValorAbatimento;
    Currency ValorDesconto;
    Currency ValorDesconto2;
    Currency ValorDesconto3;
    Currency ValorDescontoAntDia;
    double ValorMoraJuros = 0;
    Currency ValorIOF;
    Currency ValorOutrasDespesas;
    Currency ValorOutrosCreditos;
    Currency ValorPago;
    Currency ValorRecebido;
    double PercentualMulta = 0;
    bool MultaValorFixo = false;
    QDate DataOcorrencia;
    QDate DataCredito;
    QDate DataAbatimento;
    QDate DataDesconto;
    QDate DataDesconto2;
    QDate DataDesconto3;
    QDate DataMoraJuros;
    QDate DataMulta;
    QString OrgaoNegativador;
    QDate DataBaixa;
    QString HoraBaixa;
    QDate DataLimitePagto;
    TRUVeCodigoDesconto CodigoDesconto = TRUVeCodigoDesconto::cdSemDesconto;
    TRUVeTipoDesconto TipoDesconto = TRUVeTipoDesconto::tdNaoConcederDesconto;
    TRUVeTipoDesconto TipoDesconto2 = TRUVeTipoDesconto::tdNaoConcederDesconto;
    TRUVeTipoDesconto TipoDesconto3 = TRUVeTipoDesconto::tdNaoConcederDesconto;
    TRUVeCodigoJuros CodigoMoraJuros = TRUVeCodigoJuros::cjIsento;
    TRUVeCodigoMulta CodigoMulta = TRUVeCodigoMulta::cmValorFixo;
    TRUVeCodigoNegativacao CodigoNegativacao = TRUVeCodigoNegativacao::cnNaoProtestar;
    QString Instrucao1;
    QString Instrucao2;
    QString Instrucao3;
    QString Instrucao4;
    QString Instrucao5;
    QStringList Mensagem;
    QStringList Informativo;
    QStringList Detalhamento;
    QString TextoLivre;
    // The payer, with the final beneficiary: made on first use, since the titles a return file makes never
    // name one. Read through a const title, an absent payer is an empty one.
    TRUVeSacado& Sacado() {
        if (!m_sacado)
            m_sacado = std::make_unique<TRUVeSacado>();
        return *m_sacado;
    }
    const TRUVeSacado& Sacado() const { return m_sacado ? *m_sacado : semSacado(); }
    TRUVeTituloLiquidacao Liquidacao;
    TRUVeOcorrencia OcorrenciaOriginal{this};
    QStringList MotivoRejeicaoComando;
    QStringList DescricaoMotivoRejeicaoComando;
    QString CodigoLiquidacao;
    QString CodigoLiquidacaoDescricao;
    bool Verso = false;
    QString ArquivoLogoEmp;
    TTipo_Pagamento TipoPagamento = TTipo_Pagamento::tpNao_Aceita_Valor_Divergente;
    int QtdePagamentoParcial = 0;
    int QtdeParcelas = 0;
    Currency ValorMinPagamento;
    Currency ValorMaxPagamento;
    Currency PercentualMinPagamento;
    Currency PercentualMaxPagamento;

    // Never filled by the system; kept for the layouts that print it.
    const QString& LinhaDigitada() const { return m_linhaDigitada; }

    const QDate& Vencimento() const { return m_vencimento; }
    // Re-derives the protest and negativation dates and days.
    void SetVencimento(const QDate& value);

    // Digits only, zero-filled to the bank's size; longer is refused. While the stored value is all zeros the
    // nosso número a bank API returned takes its place.
    QString NossoNumero();
    void SetNossoNumero(const QString& value);

    const QString& Carteira() const { return m_carteira; }
    void SetCarteira(const QString& value);

    int Parcela() const { return m_parcela; }
    void SetParcela(int value);
    int TotalParcelas() const { return m_totalParcelas; }
    void SetTotalParcelas(int value);

    const QString& CodigoGeracao() const { return m_codigoGeracao; }
    void SetCodigoGeracao(const QString& value);
    const QString& CodigoMora() const { return m_codigoMora; }
    void SetCodigoMora(const QString& value);

    const Currency& ValorDocumento() const { return m_valorDocumento; }
    // Rounded to cents by ABNT NBR 5891.
    void SetValorDocumento(const Currency& value);

    const QDate& DataProtesto() const { return m_dataProtesto; }
    void SetDataProtesto(const QDate& value);
    int DiasDeProtesto() const { return m_diasDeProtesto; }
    void SetDiasDeProtesto(int value);
    TRUVeTipoDiasIntrucao TipoDiasProtesto() const { return m_tipoDiasProtesto; }
    void SetTipoDiasProtesto(TRUVeTipoDiasIntrucao value);
    const QDate& DataNegativacao() const { return m_dataNegativacao; }
    void SetDataNegativacao(const QDate& value);
    int DiasDeNegativacao() const { return m_diasDeNegativacao; }
    void SetDiasDeNegativacao(int value);
    TRUVeTipoDiasIntrucao TipoDiasNegativacao() const { return m_tipoDiasNegativacao; }
    void SetTipoDiasNegativacao(TRUVeTipoDiasIntrucao value);

    // This title alone through the component's print, PDF and mail operations.
    void Imprimir();
    void Imprimir(QIODevice& AStream);
    QString GerarPDF();
    void GerarPDF(QIODevice& AStream);
    void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                     bool EnviaPDF, const QStringList& sCC = {}, const QStringList& Anexos = {},
                     const QStringList& AReplyTo = {}, const QStringList& sBCC = {});

    TRUVeListadeNFes& ListaDadosNFe() { return m_listaDadosNFe; }
    TRUVeDadosNFe* CriarNFeNaLista() { return m_listaDadosNFe.New(); }

    // Filled from the API response while empty.
    TRUVeBoletoPIXQRCode* QrCode();
    void SetQrCode(std::unique_ptr<TRUVeBoletoPIXQRCode> value);

    // Made on first use: most titles never meet a bank's web service.
    TRUVeBoletoRetornoWS& RetornoWeb();

    // Asks the memory, ahead of a remittance's records, for what they read of the title: the title itself
    // (step 0), its payer (step 1, the title fetched), then the texts of both (step 2). A file's titles lie
    // apart in memory, each text in a block of its own; a writer that asks a few titles ahead finds them in
    // the caches instead of waiting for each.
    void AnteciparLeitura(int AEtapa) const;

private:
    struct InstrucaoDatas {
        QDate* data;
        int* dias;
        TRUVeTipoDiasIntrucao* tipo;
    };
    InstrucaoDatas protesto() { return {&m_dataProtesto, &m_diasDeProtesto, &m_tipoDiasProtesto}; }
    InstrucaoDatas negativacao() {
        return {&m_dataNegativacao, &m_diasDeNegativacao, &m_tipoDiasNegativacao};
    }
    void rederive(InstrucaoDatas pair);
    void setInstrucaoData(InstrucaoDatas pair, const QDate& value);
    void setInstrucaoDias(InstrucaoDatas pair, int value);
    void setInstrucaoTipo(InstrucaoDatas pair, TRUVeTipoDiasIntrucao value);
    bool carneLimitsApply() const;
    int indexInList() const;

    static const TRUVeSacado& semSacado();

    TRUVeBoleto* m_boleto;
    std::unique_ptr<TRUVeSacado> m_sacado;
    QDate m_vencimento;
    QString m_nossoNumero;
    QString m_carteira;
    int m_parcela = 1;
    int m_totalParcelas = 1;
    QString m_codigoGeracao = QStringLiteral("2");
    QString m_codigoMora;
    Currency m_valorDocumento;
    QDate m_dataProtesto;
    int m_diasDeProtesto = 0;
    TRUVeTipoDiasIntrucao m_tipoDiasProtesto = TRUVeTipoDiasIntrucao::diCorridos;
    QDate m_dataNegativacao;
    int m_diasDeNegativacao = 0;
    TRUVeTipoDiasIntrucao m_tipoDiasNegativacao = TRUVeTipoDiasIntrucao::diCorridos;
    QString m_linhaDigitada;
    TRUVeListadeNFes m_listaDadosNFe;
    std::unique_ptr<TRUVeBoletoPIXQRCode> m_qrCode;
    std::unique_ptr<TRUVeBoletoRetornoWS> m_retornoWeb;
};

class TListadeBoletos : public TRUVeObjectList<TRUVeTitulo> {};

// The titles a component drops to read a file in their place: while this lives, each title the component
// makes on this thread is the next of them, put back as new where it lies and asked of the memory a few
// titles ahead (a hundred thousand titles dropped and made again each pass over memory twice, and hand the
// pool and the heap back and forth what they hold); a title made otherwise first drops one of them. The
// texts a dropped title read from its file are kept for the next title's (Texto). The rest are dropped with
// it.
class TRUVeTitulosAReciclar {
public:
    explicit TRUVeTitulosAReciclar(TListadeBoletos&& ATitulos);
    ~TRUVeTitulosAReciclar();
    TRUVeTitulosAReciclar(const TRUVeTitulosAReciclar&) = delete;
    TRUVeTitulosAReciclar& operator=(const TRUVeTitulosAReciclar&) = delete;

    // Drops the next title, if one is left.
    void DescartarUm();
    // The next title as a new title of ABoleto; empty when none is left.
    std::unique_ptr<TRUVeTitulo> Reaproveitar(TRUVeBoleto* ABoleto);
    // The one of this thread, if any.
    static TRUVeTitulosAReciclar* DaLinha();
    // ALido as a text of its own, in the memory of a text a dropped title held when there is one.
    static QString Texto(QStringView ALido);

private:
    friend class TRUVeTitulo;
    void Guardar(QString& ATexto);

    std::vector<std::unique_ptr<TRUVeTitulo>> m_titulos;
    std::size_t m_proximo = 0;
    std::vector<QString> m_textos;
    TRUVeTitulosAReciclar* m_anterior;
};

// The wallets of a return file's titles, which are a few: a text read again gives the title what SetCarteira
// made of it the last time, which that setter keeps as it is.
class TRUVeCarteirasLidas {
public:
    void Aplicar(TRUVeTitulo* ATitulo, QStringView ALida);

private:
    QString m_lida;
    QString m_doTitulo;
    bool m_alguma = false;
};
