// "CTe - Conhecimento de Transporte Eletrônico": the emission dialog.

#include "fiscal/cte/cte_component.h"
#include "platform/base/dialogs.h"
#include "registers/grade_escolha.h"
#include "transport/cte_dados.h"
#include "transport/cte_emissao.h"
#include "transport/telas_cte.h"
#include "transport/telas_dfe.h"
#include "transport/transport_exceptions.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvex::transport {

using namespace tela_dfe;

namespace {

// Pairs of caption and mask separated by bars, with the narrowest mask first. The CT-e and event
// filters go to the base class through the constructor, while kFiltroInutCTe is used directly by
// ImprimirInutilizacao.
const QString kFiltroCTe = QStringLiteral(
    "Arquivos CTe (*-cte.xml)|*-cte.xml|Arquivos XML (*.xml)|*.xml|Todos os Arquivos (*.*)|*.*");
const QString kFiltroEventoCTe =
    QStringLiteral("Arquivos Evento (*-procEventoCTe.xml)|*-procEventoCTe.xml|Arquivos XML (*.xml)|*.xml|"
                   "Todos os Arquivos (*.*)|*.*");
const QString kFiltroInutCTe =
    QStringLiteral("Arquivos ProcInutCTe (*-ProcInutCTe.xml)|*-ProcInutCTe.xml|Arquivos XML (*.xml)|*.xml|"
                   "Todos os Arquivos (*.*)|*.*");

} // namespace

// Takes its data and context from the entry screen, which must outlive the dialog, and gives the
// base class ownership of a CteEmissao. Ini is dereferenced without a test because
// TfrmEmissaoCTe's constructor throws when there is none, so no entry screen exists without it.
TfrmCTe::TfrmCTe(TfrmEmissaoCTe& entrada, QWidget* parent)
    : TelaEmissaoDFe(std::make_unique<CteEmissao>(
                         entrada.Dados(),
                         ComponenteDaEmpresa(entrada.Ctx(), entrada.Ctx().ComponenteCTe, "CT-e"),
                         *entrada.Ctx().Ini, entrada.Ctx().CNPJ),
                     {QStringLiteral("CTe"), QStringLiteral("CTe"), QStringLiteral("Selecione o CTe"),
                      QStringLiteral("*-cte.xml"), QStringLiteral("*-cte.xml"), kFiltroCTe,
                      QStringLiteral("*-procEventoCTe.xml"), kFiltroEventoCTe},
                     "frmCTe", QStringLiteral("CTe - Conhecimento de Transporte Eletrônico"), parent) {
    // montar receives the addresses of the button and memo members and fills them in. Paired
    // actions share one method and differ by a flag: false prints, true produces the PDF.
    montar(
        [this](QVBoxLayout* esquerda) {
            esquerda->addWidget(new QLabel(QStringLiteral("Selecione o E-mail para envio da CTe:")));
            lstEnderecos = new QListWidget;
            lstEnderecos->setObjectName(QStringLiteral("lstEnderecos"));
            lstEnderecos->setMaximumHeight(90);
            esquerda->addWidget(lstEnderecos);
        },
        {{&btnCriarEnviar, "btnCriarEnviar", QStringLiteral("Criar e Enviar"), [this] { CriarEnviar(); }},
         {&btnGerar, "btnGerar", QStringLiteral("Gerar CTe"), [this] { Gerar(); }},
         {&btnConsultar, "btnConsultar", QStringLiteral("Consultar carregando XML"), [this] { Consultar(); }},
         {&btnCancelamento, "btnCancelamento", QStringLiteral("Cancelamento com XML"),
          [this] { Cancelamento(); }},
         {&btnInutilizar, "btnInutilizar", QStringLiteral("Inutilizar Numeração"), [this] { Inutilizar(); }},
         {&btnStatus, "btnStatus", QStringLiteral("Status Serviço"), [this] { StatusServico(); }},
         {&btnValidar, "btnValidar", QStringLiteral("Validar XML"), [this] { Validar(); }},
         {&btnImprimir, "btnImprimir", QStringLiteral("Imprimir DACTe"), [this] { Imprimir(false); }},
         {&btnGerarPDF, "btnGerarPDF", QStringLiteral("Gerar PDF"), [this] { Imprimir(true); }},
         {&btnEmail, "btnEmail", QStringLiteral("Enviar CTe Email"), [this] { EnviarEmail(); }},
         {&btnImprimirEvento, "btnImprimirEvento", QStringLiteral("Imprimir Evento"),
          [this] { ImprimirEvento(false); }},
         {&btnPDFEvento, "btnPDFEvento", QStringLiteral("Gerar PDF Evento"),
          [this] { ImprimirEvento(true); }},
         {&btnEmailEvento, "btnEmailEvento", QStringLiteral("Enviar Evento Email"),
          [this] { EnviarEmailEvento(); }},
         {&btnImprimirInutilizacao, "btnImprimirInutilizacao", QStringLiteral("Imprimir Inutilização"),
          [this] { ImprimirInutilizacao(false); }},
         {&btnPDFInutilizacao, "btnPDFInutilizacao", QStringLiteral("Gerar PDF Inutilização"),
          [this] { ImprimirInutilizacao(true); }}},
        {{&MemoResp, "MemoResp", QStringLiteral("Respostas")},
         {&WBResposta, "WBResposta", QStringLiteral("XML Resposta")},
         {&memoLog, "memoLog", QStringLiteral("Log")},
         {&MemoXML, "MemoXML", QStringLiteral("CTe")},
         {&memoRespWS, "memoRespWS", QStringLiteral("Retorno Completo WS")},
         {&MemoDados, "MemoDados", QStringLiteral("Dados")}},
        1000, 620);
    // The pointer's value is copied here, so btnSalvarConfig must already be set. The address list
    // below has the same need: lstEnderecos is created by the first callback given to montar.
    m_desligarTambem = {btnSalvarConfig};
    lstEnderecos->addItems(Emissao().Enderecos);
}

TfrmCTe::~TfrmCTe() = default;

// The cast has no runtime check. It holds because the constructor hands the base a CteEmissao;
// giving it another type would make every use of this reference undefined.
CteEmissao& TfrmCTe::Emissao() const {
    return static_cast<CteEmissao&>(EmissaoBase());
}

// The log gathers the RetWS of successive answers, since it is appended to, whereas mostrarGerado
// replaces the text of its memo.
void TfrmCTe::mostrar(const RespostaDFe& r) {
    TelaEmissaoDFe::mostrar(r);
    memoLog->appendPlainText(r.RetWS);
}

void TfrmCTe::mostrarGerado(const QString& xml) {
    MemoXML->setPlainText(xml);
}

QString TfrmCTe::pastaArquivos() const {
    return Emissao().PastaArquivos();
}

// The chosen address of the recipient's, else the first.
QString TfrmCTe::destinatario() const {
    // currentItem is null while no row is current. With two addresses and no current row, the
    // first one is returned.
    if (lstEnderecos->currentItem())
        return lstEnderecos->currentItem()->text();
    // The count test keeps item(0), which is null in an empty list, from being dereferenced; an
    // empty list yields an empty string.
    return lstEnderecos->count() > 0 ? lstEnderecos->item(0)->text() : QString();
}

// Emissao asks for its values through the callback: each call shows one prompt, writes the typed
// text into valor and returns false if the user cancels.
void TfrmCTe::Inutilizar() {
    chamar([this] {
        const std::optional<RespostaCTe> r = Emissao().Inutilizar([](const QString& prompt, QString& valor) {
            return InputQuery(QStringLiteral("WebServices Inutilização "), prompt, valor);
        });
        // An empty optional means there is no answer to show, so the memos keep their earlier
        // contents.
        if (r)
            mostrar(*r);
    });
}

void TfrmCTe::ImprimirInutilizacao(bool pdf) {
    const QString arquivo = escolher(QStringLiteral("Selecione o ProcInutCTe"),
                                     QStringLiteral("*-ProcInutCTe.xml"), kFiltroInutCTe);
    // An empty path means no file was chosen, and the method ends before any work starts.
    if (arquivo.isEmpty())
        return;
    // arquivo is captured by reference, so chamar must run the lambda before it returns; a
    // deferred call would read a destroyed string.
    chamar([this, &arquivo, pdf] { Emissao().ImprimirInutilizacao(arquivo, pdf); });
}

} // namespace talvex::transport
