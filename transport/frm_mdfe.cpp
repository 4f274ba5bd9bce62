// "Manifesto Eletrônico de Documentos Fiscais - MDFe": the emission dialog.

#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_manifestos.h"
#include "fiscal/mdfe/mdfe_model.h"
#include "platform/base/dialogs.h"
#include "platform/db/query.h"
#include "registers/grade_escolha.h"
#include "transport/mdfe_dados.h"
#include "transport/mdfe_emissao.h"
#include "transport/telas_dfe.h"
#include "transport/telas_transporte.h"
#include "transport/transport_exceptions.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvex::transport {

using namespace tela_dfe;

namespace {

// Label and pattern alternate between the bars, giving three choices. MdfeEmissao::CarregarXMLMDFe
// holds the same text for its own question, so a change here belongs there too.
const QString kFiltroMDFe = QStringLiteral(
    "Arquivos MDFe (*-mdfe.xml)|*-mdfe.xml|Arquivos XML (*.xml)|*.xml|Todos os Arquivos (*.*)|*.*");
const QString kFiltroEvento =
    QStringLiteral("Arquivos Evento (*-procEventoMDFe.xml)|*-procEventoMDFe.xml|Arquivos "
                   "XML (*.xml)|*.xml|Todos os Arquivos (*.*)|*.*");

// A cancelled dialog gives an empty string, which is what the callers test for.
QString escolherArquivo(const QString& titulo, const QString& extensao, const QString& filtro,
                        const QString& pasta) {
    QString arquivo;
    return PromptForOpenFile(arquivo, filtro, pasta, extensao, titulo) ? arquivo : QString();
}

} // namespace

// The emission object works on the entry screen's own MdfeDados, so the dialog acts on the record
// open there and what it stores shows in the same header row. The entry screen must therefore
// outlive this dialog.
TfrmMDFe::TfrmMDFe(TfrmEmissaoMDFe& entrada, QWidget* parent)
    : TelaEmissaoDFe(
          std::make_unique<MdfeEmissao>(entrada.Dados(),
                                        ComponenteDaEmpresa(entrada.Ctx(), entrada.Ctx().Componente, "MDF-e"),
                                        *entrada.Ctx().Ini, entrada.Ctx().CNPJ),
          {QStringLiteral("MDFe"), QStringLiteral("MDFE"), QStringLiteral("Selecione o MDFe"),
           QStringLiteral("*-mdfe.xml"), QStringLiteral("*-MDFe.xml"), kFiltroMDFe,
           QStringLiteral("*-procEventoMDFe.xml"), kFiltroEvento, true},
          "frmMDFe", QStringLiteral("Manifesto Eletrônico de Documentos Fiscais - MDFe"), parent) {
    // Lets the emission code ask for a file without knowing any window. CarregarXMLMDFe calls it
    // when its folder search finds nothing; without it, that case ends in an exception.
    Emissao().EscolherArquivo = escolherArquivo;
    // Each button entry joins the member to fill, the object name, the caption and the action. The
    // flag given to Imprimir and ImprimirEvento chooses between paper (false) and PDF (true).
    montar(
        {},
        {{&btnGerar, "btnGerar", QStringLiteral("Gerar MDFe"), [this] { Gerar(); }},
         {&btnValidar, "btnValidar", QStringLiteral("Validar XML"), [this] { Validar(); }},
         {&btnCriarEnviar, "btnCriarEnviar", QStringLiteral("Criar e Enviar"), [this] { CriarEnviar(); }},
         {&btnStatus, "btnStatus", QStringLiteral("Status Serviço"), [this] { StatusServico(); }},
         {&btnConsultar, "btnConsultar", QStringLiteral("Consultar carregando XML"), [this] { Consultar(); }},
         {&btnEncerramento, "btnEncerramento", QStringLiteral("Encerramento"), [this] { Encerramento(); }},
         {&btnCancelamento, "btnCancelamento", QStringLiteral("Cancelamento"), [this] { Cancelamento(); }},
         {&btnImprimir, "btnImprimir", QStringLiteral("Imprimir DAMDFe"), [this] { Imprimir(false); }},
         {&btnGerarPDF, "btnGerarPDF", QStringLiteral("Gerar PDF"), [this] { Imprimir(true); }},
         {&btnEmail, "btnEmail", QStringLiteral("Enviar MDF-e Email"), [this] { EnviarEmail(); }},
         {&btnImprimirEvento, "btnImprimirEvento", QStringLiteral("Imprimir Evento"),
          [this] { ImprimirEvento(false); }},
         {&btnPDFEvento, "btnPDFEvento", QStringLiteral("Gerar PDF Evento"),
          [this] { ImprimirEvento(true); }},
         {&btnEmailEvento, "btnEmailEvento", QStringLiteral("Enviar Evento Email"),
          [this] { EnviarEmailEvento(); }}},
        {{&MemoResp, "MemoResp", QStringLiteral("Respostas")},
         {&WBResposta, "WBResposta", QStringLiteral("XML Resposta")},
         {&memoRespWS, "memoRespWS", QStringLiteral("Retorno Completo WS")},
         {&MemoDados, "MemoDados", QStringLiteral("Dados")}},
        980, 600);
}

TfrmMDFe::~TfrmMDFe() = default;

MdfeEmissao& TfrmMDFe::Emissao() const {
    // The cast holds because the constructor hands the base a MdfeEmissao; a change of that type
    // must be made in both places.
    return static_cast<MdfeEmissao&>(EmissaoBase());
}

void TfrmMDFe::mostrar(const RespostaDFe& r) {
    TelaEmissaoDFe::mostrar(r);
    // The issuer's name is added only while a manifest is still loaded. CriarEnviar, Encerrar and
    // Cancelar empty the list before they return, so their answers appear without this line.
    const TManifestos& lista = Emissao().Componente().Manifestos();
    if (lista.Count() > 0)
        MemoResp->appendPlainText(QStringLiteral("Empresa: ") + lista.Items(0)->MDFe().Emit.xNome);
}

QString TfrmMDFe::pastaArquivos() const {
    // The same folder CarregarXMLMDFe searches last and offers in its file question.
    return Emissao().Componente().Configuracoes().Arquivos().PathSalvar();
}

void TfrmMDFe::Encerramento() {
    chamar([this] {
        // Encerrar sets no message of its own: a text here comes from the status query made after
        // the event, and the box is skipped when it is empty.
        const RespostaDFe r = Emissao().Encerrar();
        // The answer is on the page before the message box holds the operator up.
        mostrar(r);
        if (!r.Mensagem.isEmpty())
            ShowMessage(r.Mensagem);
    });
}

} // namespace talvex::transport
