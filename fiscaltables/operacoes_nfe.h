#pragma once

// Operations on an NF-e already issued, shared by the screens that issue one (the sales desk, the purchase's
// NF-e window): cancellation, correction letter, voiding of a range of numbers, DANFE printing and PDF,
// event printing, the document's and the event's e-mail, voiding printout and the checks of a chosen XML.
// Headless: questions and messages go through the dialog provider; the screen's road gives the document's
// row, its saved XML, the store of its columns and the query by key (which records the new status and
// applies its effects).

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <cstdint>
#include <functional>

class QIODevice;
class TRUVeNFe;
class TDBConnection;
namespace RUVeNFeConversao {
enum class TDFeModeloDF : std::uint8_t;
}

namespace talvex::fiscal {

// The table that holds the documents' fiscal columns, and its code column.
struct TabelaDocumentoNFe {
    QString tabela;
    QString colunaCodigo;
};

// What the operations need of the screen's issue road.
class EstradaOperacoesNFe {
public:
    virtual ~EstradaOperacoesNFe() = default;
    virtual TRUVeNFe& Componente() = 0;
    virtual TDBConnection& Conexao() = 0;
    virtual RUVeNFeConversao::TDFeModeloDF ModeloDF() const = 0;
    virtual TabelaDocumentoNFe Tabela() const = 0;
    // The digits of the issuing company's CPF/CNPJ field.
    virtual QString CPFCNPJEmpresaDigitos() const = 0;
    // Loads the document's record and its context (person, instalments, items, parameters).
    virtual void CarregarDados(int codigo) = 0;
    // Loads the document's saved XML (and, with the flag, its event) into the component; false after the
    // locator has said why or the operator gave up choosing a file.
    virtual bool CarregarXMLDocumento(const QString& chave, const QString& ano, const QString& mes,
                                      bool comEvento) = 0;
    // The file the last load took: the document's, or with the flag its event's.
    virtual QString CaminhoXML() const = 0;
    // Writes the document's columns, applies the effects of its status change in the same transaction and
    // commits; a failure rolls back and raises.
    virtual void GravarColunas(int codigo, const QVariantMap& colunas) = 0;
    // Queries the authority for the documents and stores each answer with its effects.
    virtual void Consultar(const QList<int>& codigos) = 0;
    virtual void PreencherGradeDocumentos() {}
    // Shows a web service's answer (its XML and its whole return) on the screen; false when the screen has
    // no place for it.
    virtual bool MostrarResposta(const QString& retWS, const QString& retornoWS) {
        Q_UNUSED(retWS);
        Q_UNUSED(retornoWS);
        return false;
    }
};

// Where the screens' operations differ.
struct OpcoesOperacoesNFe {
    // The voiding also asks "Ano", "Modelo" and "Serie"; otherwise the current year, the road's model and
    // series 1.
    bool inutilizacaoCompleta = false;
    // The cancellation shows the batch's status code and the first event's protocol, each in a box.
    bool mensagensDoLote = false;
    // "Gerar PDF" tells where the PDF went.
    bool mostrarCaminhoPDF = true;
    // "Imprimir Evento" first offers to choose the event file by hand.
    bool perguntarEventoManual = true;
    // An NF-e's cancellation also writes the batch reason into STATUS_NF (besides STATUS_NF_REC).
    bool motivoDoCancelamentoNaColunaMotivo = true;
    // The event's e-mail loads the document with its event file, whose path goes along as attachment.
    bool emailComEvento = false;
};

// The fiscal columns of a document for the road's model.
struct DocumentoFiscal {
    int codigo = 0;
    QString chave;  // digits only
    QString status; // the status column, trimmed
    QDate dataNF;
    QString nf;
    int idLoteCCe = 0;     // event batches sent for the document so far
    int nSeqEventoCCe = 0; // the last correction letter's sequence
};

// A mail of the document or of its event as the component's SMTP send would make it, for another send: the
// XML under the name the SMTP send gives it, written when asked, and the printout's PDF made when asked (an
// empty function without a DANFE linked).
struct EmailDocumentoNFe {
    QString para, assunto;
    QStringList mensagem;
    QString nomeXml;
    std::function<void(QIODevice*)> gravarXml;
    std::function<QString()> gerarPdf;
    QStringList anexos; // other files, attached as they are
};

class OperacoesNFe {
public:
    explicit OperacoesNFe(EstradaOperacoesNFe& estrada, OpcoesOperacoesNFe opcoes = {});

    // Reads the document's fiscal columns; raises when the document does not exist.
    DocumentoFiscal LerDocumento(int codigo);

    // Authorised for the operations: "100", "150", and a "128" whose query has not settled it yet.
    static bool Autorizada(const QString& status);

    // A code of 0 means no document is current.
    void Cancelamento(int codigo);
    void CartaCorrecao(int codigo);
    void InutilizarNumeracao();
    void ImprimirDANFE(const QList<int>& codigos);
    void GerarPDF(const QList<int>& codigos);
    void ImprimirEvento(int codigo);
    // The recipient is proposed from the list: the selected entry, or the first one when none is (-1).
    void EnviarEmailNFe(int codigo, const QStringList& destinatarios, int selecionado, const QString& assunto,
                        const QStringList& mensagem);
    void EnviarEmailEvento(int codigo, const QStringList& destinatarios, int selecionado,
                           const QString& assunto, const QStringList& mensagem);
    void ImprimirInutilizacao();
    // A chosen NF-e file against the schemas: true after "Nota Fiscal Eletrônica Valida"; false when the
    // operator cancelled. A schema error raises with the component's text.
    bool ValidarXML(int codigo);
    // A chosen NF-e file's signature: true after "Assinatura Válida"; otherwise the error text (empty when
    // the operator cancelled).
    bool ValidarAssinatura(int codigo, QString& erro);

    // Set where the screen's e-mail origin holds an OAuth2 authorisation: the document's and the event's
    // mails go to it instead of the component's SMTP send.
    std::function<void(const EmailDocumentoNFe&)> EnvioEmail;

    // True while a web-service call runs; the screen turns its web-service buttons off meanwhile.
    bool Ocupado() const { return m_ocupado; }
    std::function<void(bool ocupado)> AoMudarOcupado;

private:
    // Column names of the road's model.
    QString colunaStatus() const;
    QString colunaChave() const;
    QString colunaMotivo() const;
    QString colunaData() const;
    QString colunaNumero() const;
    bool ehNFe() const;
    QString palavraModelo() const;
    // PathSalvar, the month of the document's date and the model's word: where its files and PDF go.
    QString pastaMes(const DocumentoFiscal& d) const;

    // Loads the document's XML; false when not found.
    bool carregar(const DocumentoFiscal& d, bool comEvento);
    void limparDocumentos();
    // Runs a web-service call with the busy flag raised.
    void chamada(const std::function<void()>& f);
    // Reads and loads the current document; false after "Selecione uma Saída!" when there is none.
    bool documentoAtual(int codigo, DocumentoFiscal& d);
    // What the cancellation and the correction letter check first: a current document, loaded and
    // authorised, its XML in the component.
    bool prepararEvento(int codigo, DocumentoFiscal& d);
    // Stores the cancellation batch's answer; returns the batch status.
    int armazenarCancelamento(int codigo, const DocumentoFiscal& d);
    bool pedirJustificativa(const QString& titulo, QString& justificativa);
    // The whole number of a voiding box; false after the refusal naming the box.
    static bool numero(const QString& texto, const QString& rotulo, int& valor);
    QString destinatario(const QStringList& destinatarios, int selecionado) const;
    // Asks for an NF-e file in the document's month folder and loads it alone into the list.
    bool escolherNFe(int codigo);
    void mostrarResposta(const QString& retWS, const QString& retornoWS);

    EstradaOperacoesNFe& m_estrada;
    OpcoesOperacoesNFe m_opcoes;
    bool m_ocupado = false;
};

} // namespace talvex::fiscal
