#pragma once

#include "finance/parcela_boleto.h"
#include "platform/base/currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
class TCustomIniFile;
class TDataSet;
class TDBConnection;
class TDBQuery;
class TModeloDAORecebimentos;
class TRUVeBoleto;
class TRUVeBoletoFCClass;
class TRUVeMail;
class TRUVeBoletoTituloRet;
class TRUVeTitulo;
class TUtils;
enum class TRUVeTipoOcorrencia;

namespace talvex::host {
class FamiliaBoleto;
struct ContextoEmpresa;
} // namespace talvex::host

namespace talvex::finance {

// One slip offered to the operator before it goes by WhatsApp: the inputs of the send dialog and, after a
// confirmation, what the operator left in it.
struct PedidoWhatsAppBoleto {
    QString Numero, Mensagem, Origem, PastaArquivos;
    QStringList Anexos;
    QString AnexosPipe; // out: the chosen attachments joined by "|"
};

// The company's WhatsApp gateway as the slip screen uses it; the program sets it up from the main window's
// sender and its send dialog.
struct CanalWhatsAppBoleto {
    std::function<bool()> Online;
    // Shows the send dialog modally; true when the operator confirmed it.
    std::function<bool(PedidoWhatsAppBoleto&)> Dialogo;
    std::function<bool(const QString& numero, const QString& mensagem, const QString& anexos)> Enviar;
    explicit operator bool() const { return Online && Dialogo && Enviar; }
};
// The program's channel for a screen; empty until the program registers its maker.
void DefinirCanalWhatsAppBoleto(std::function<CanalWhatsAppBoleto(QWidget*)> fabrica);
CanalWhatsAppBoleto CanalWhatsAppBoletoDoPrograma(QWidget* parent);

// What the slips take of the issuing company: its tax id (ini keys), its address (for an account without
// one) and its two slip settings.
struct TEmpresaBoleto {
    QString CPF, TIPO_LOGRADOURO, LOGRADOURO, NUMERO, BAIRRO, CEP, CIDADE, UF, COMPLEMENTO;
    bool BOLETO_USAR_NUMERO_DOC = false;
    bool BOLETO_PROTESTAR_COM_NF = false;
    // The company's file folder: the slips sent by WhatsApp are written under it.
    QString PATH_FILES;

    // From the open company row; empty when none is open.
    static TEmpresaBoleto DaEmpresa(const TDataSet* empresa);
};

// What the slip screens work on: the work connection, the listed instalments and the access that reads them
// again after a run, the settings file and the company.
struct DadosCobranca {
    TDBConnection* Conexao = nullptr;
    QList<TParcelaBoleto> Parcelas;
    std::shared_ptr<TModeloDAORecebimentos> RecebimentosDAO;
    TCustomIniFile* Ini = nullptr;
    const TUtils* Utils = nullptr;
    TEmpresaBoleto Empresa;
};

// The data and rules of the bank-slip screen: the active accounts, the slip component of the host set up
// from the chosen one, the instruction texts kept per account and the run that turns the listed instalments
// into titles. Messages go through the dialog facade.
class TCobrancaBancaria {
public:
    TCobrancaBancaria(DadosCobranca dados, talvex::host::FamiliaBoleto& componentes);
    ~TCobrancaBancaria();
    TCobrancaBancaria(const TCobrancaBancaria&) = delete;
    TCobrancaBancaria& operator=(const TCobrancaBancaria&) = delete;

    static const QStringList& Cabecalhos();
    static const QList<int>& Larguras();
    static const QStringList& TiposRemessa();

    TRUVeBoleto& Boleto();
    TRUVeBoletoFCClass& Impressao();
    // The slips' mail component, linked to the slip component.
    TRUVeMail& Mail();
    // Active accounts ordered by holder, with the bank's name as "NOMEBANCO".
    TDBQuery& Contas() { return *m_contas; }
    const DadosCobranca& Dados() const { return m_dados; }
    // The listed instalments as last read: after a run, as the run left them.
    const QList<TParcelaBoleto>& Parcelas() const { return m_dados.Parcelas; }
    // The listed instalments read again by their keys.
    void RecarregarParcelas();

    TEmpresaBoleto Empresa;
    // Written to the operator columns.
    QString Usuario;

    QString Instrucoes[3];
    QStringList ListaInstrucao;
    int TipoRemessa = -1; // index in TiposRemessa(); -1 none chosen
    bool AgruparBoleto = false;
    bool RemessaHabilitada = true;
    bool IncluirHabilitado = true;
    QString DirLogo;
    // The result grid, row 1 first; each row has one text per header.
    QList<QStringList> Grade;
    // Called with (position, total) for every instalment of a run.
    std::function<void(int, int)> OnProgresso;

    // Positions the account list on the account and prepares the screen for it (folders, instructions,
    // button mode); false when the account is unknown or its record is incomplete (nothing else is done
    // with the component then).
    bool SelecionarConta(int codcc);
    int ContaAtual() const;
    bool UsaAPI() const;
    // Shows what the account record lacks; false when something does.
    bool ValidarConta();
    // Refills the component from the chosen account; false (and nothing changed) when the record is
    // incomplete.
    bool AlimentaComponenteBoleto(const QString& aCNAB, bool aZerarLista);
    // Stores the three instruction texts under the chosen account.
    void GravarInstrucoes();

    // The inclusion run over the instalments of these keys (listed again for it, ordered by customer):
    // one title per instalment, or one for all of them; one transaction, rolled back (and the titles
    // dropped) when anything fails. False when the run did not happen (no instalment given) or failed.
    bool IncluirTitulos(const QList<int>& parcelas);
    QString ValidarInclusao();
    // The refusal of the instalment for the chosen instruction; empty when it may take it. Shown at once
    // when asked; the run shows its refusals after its commit, so that no dialog waits while the account's
    // numbering is locked.
    QString ValidarOcorrencia(const TParcelaBoleto& parcela, bool mostrar = true);
    QString GerarNumeroDocumento(const TParcelaBoleto& parcela, int ultimaParcela);

    // The stored occurrence text of an instalment read through the account's bank in its return layout.
    TRUVeTipoOcorrencia TipoDaOcorrencia(const QString& textoOcorrencia);

    // Remittance of the included titles ("&Gerar Remessa"): numbered from the account's sequence, the
    // file's instalments marked with its number. Marks and sequence commit together and only then does the
    // file appear in DirArqRemessa; any failure leaves no file, mark or number. False when nothing was
    // written.
    bool GerarRemessaArquivo();
    // The largest file number stored for the account's bank and account; empty when there is none.
    QString ObterSequenciaRemessa();
    // The remittance file name of a bank on a day: "E" + day + number (5 digits) + ".REM"; for Sicredi
    // ("748") the assignor code, the month character, the day and ".CRM", or the first free of ".RM2" to
    // ".RM10" when a file of that name is in the folder.
    static QString NomeArquivoRemessa(const QString& banco, const QDate& dia, int numero,
                                      const QString& codigoCedente, const QString& pasta);

    // Return reading ("Ler &Retorno"): the operator picks a file of the account's return folder; its titles
    // settle, in one transaction, the instalments they name and credit the chosen account, and the file moves
    // to "Processados" after the commit. False when nothing was posted.
    bool LerRetornoArquivo();
    struct TResumoRetorno {
        int Lidos = 0;
        int Baixados = 0;
        int NaoEncontrados = 0;
        int Parciais = 0;
    };
    TResumoRetorno UltimoRetorno;
    // Whether a return event of this type settles the instalment; a partial liquidation does not.
    static bool Liquida(TRUVeTipoOcorrencia tipo);
    static bool LiquidacaoParcial(TRUVeTipoOcorrencia tipo);
    // The document number of a return title as the instalments keep it: runs of "S" one shorter.
    static QString DocumentoDoRetorno(const QString& numeroDocumento);

    // Rebuilds the titles of the listed instalments for printing and mailing: every instalment of a file
    // account (only confirmed entries of an API account), one title per grouped slip; an instalment paid by
    // deposit stays as it is. Instalments not yet slips are marked as in an inclusion. Returns the titles.
    int CarregarTitulosParaEnvio();
    // "Imprimir": the rebuilt titles through the print component.
    bool ImprimirBoletos();
    // Refills the component with the one title of the instalment (for its mail).
    void CriarTituloParaEnvio(const TParcelaBoleto& parcela);
    // A column of the chosen account, trimmed.
    QString CampoConta(const char* coluna) const { return conta(coluna); }
    // Whether the chosen account's row carries that column (a plain user's list leaves out the secret ones).
    bool ContaTemColuna(const char* coluna) const;
    bool CampoContaLogico(const char* coluna) const;
    // ---- Accounts that work through the bank's API ----
    // "&Transmitir": registers, changes or settles the included titles at the bank and posts each answer.
    // False when nothing was sent.
    bool RegistrarBoletosAPI();
    // What the operator chose for a list query.
    struct TFiltroConsultaAPI {
        int Situacao = 0;              // "Nenhum", "Aberto", "Baixado", "Cancelado"
        int Classificacao = 0;         // "Data Vencimento", "Data Registro", "Data Movimento"
        QString DataInicio, DataFinal; // "dd/mm/yyyy"
    };
    // "&Consultar": a list query by the filter when no title is in the component, else a detail query of
    // its titles; every answer posted. False when nothing was asked.
    bool ConsultarBoletosAPI(const TFiltroConsultaAPI& filtro);
    // Posts one answer to the instalments it names, in the caller's transaction; false when it changed
    // nothing.
    bool AtualizarParcelaAPI(const TRUVeBoletoTituloRet& T, int indice, bool transmissao);
    void PreencherLinhaRetornoAPI(const TRUVeBoletoTituloRet& T, int indice);
    struct TResumoAPI {
        int Registrados = 0, Rejeitados = 0, SemResposta = 0, Atualizados = 0, Paginas = 0;
    };
    TResumoAPI UltimoAPI;
    // The correspondent numbers of the slips the last transmission registered, joined by ",".
    QString FNossoNumeroCorrespondente;
    // Where the answer files go: a folder of the user's own data, readable by its owner only.
    QString PastaRetornosAPI;
    // The answer file of the last run; empty when none was written.
    QString UltimoArquivoAPI;
    // Pages of a list query followed at most.
    int MaxPaginasConsultaAPI = 50;
    // Just before the component goes to the bank (the transport settings of a test, for one).
    std::function<void(TRUVeBoleto&)> OnAntesEnviarAPI;
    static const QString& SemRespostaDoBanco();

    // "Enviar WhatsApp": each title of the component as PDF under PATH_FILES, offered in the send dialog
    // and sent through the gateway; the send date of a sent one recorded. Returns the titles sent.
    int EnviarWhatsApp(const CanalWhatsAppBoleto& canal);
    // The PDF of a payer's slip inside the folder: the name reduced to a safe base name.
    static QString ArquivoPdfSacado(const QString& pasta, const QString& nomeSemAcento);

    // Records now as the send date of the instalment (and the document number when given), committed at
    // once.
    void AtualizarDataEnvio(int idParcela, const QString& ANumeroDocumento);

private:
    // The invoice parameters the titles take their defaults from.
    struct Parametros {
        double moraDia = 0, multaVcto = 0;
        QString tipoJuros;
        int diasMultaMora = 0, diasProtesto = 0;
    };
    QString conta(const char* coluna) const;
    QString chaveIni(const char* prefixo) const;
    // The company as the slip family reads it: this screen's company data and settings file.
    talvex::host::ContextoEmpresa contextoComponentes() const;
    // The title of an instalment; a grouped slip takes the accepted instalments of the run with it.
    void criarTitulo(const TParcelaBoleto& parcela, int aNumTituloLista, int ultimaParcela,
                     const Parametros& p, const QList<TParcelaBoleto>& grupo = {});
    Parametros parametrosNF();
    // A title of the current instalment for printing or mailing: a grouped slip with its group's value.
    void criarTituloParaEnvio(const TParcelaBoleto& parcela, int aNumTituloLista, const Parametros& p);
    struct Beneficiario;
    Beneficiario beneficiario() const;
    QString beneficiarioDiferente(const Beneficiario& conta) const;
    // Posts the titles read, in the caller's transaction, and fills the grid.
    void lancarRetorno();
    void gravarBoletoParcela(const TParcelaBoleto& parcela, TRUVeTitulo& titulo, bool numeroDoc);
    void preencherSacado(const TParcelaBoleto& parcela, TRUVeTitulo& titulo);
    void aplicarEncargos(const TParcelaBoleto& parcela, TRUVeTitulo& titulo, const Parametros& p);
    int ultimaParcela(const TParcelaBoleto& parcela);
    QList<int> idsListados() const;

    // The answers of a transmission or a query.
    struct ParcelaAPI;
    QList<ParcelaAPI> parcelasDaResposta(const TRUVeBoletoTituloRet& T, const QString& doc, bool transmissao);
    void lancarCreditoParcela(int id, int codcli, const QString& razaoSocial, double credito,
                              const QDate& base);
    bool gravarArquivoAPI(const QStringList& entradas, const QString& sufixo);
    void resumoAPI(const QString& erro, bool transmissao);
    QList<int> m_listadasAPI;    // the instalments on the screen when the run began
    QList<int> m_registradasAPI; // the instalments the last transmission registered
    struct LinhaAPI {
        int codcli = 0;
        QString razaoSocial;
        QDate vcto;
        bool achou = false;
    } m_linhaAPI;

    DadosCobranca m_dados;
    talvex::host::FamiliaBoleto& m_componentes;
    TRUVeBoleto* m_boleto;
    std::unique_ptr<TDBQuery> m_contas;
    qint64 m_auxNossoNum = 0;
    Currency m_somaAgrupado;
    TRUVeTitulo* m_titulo = nullptr;
    bool m_contaEscolhida = false;
};

} // namespace talvex::finance
