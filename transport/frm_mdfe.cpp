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

const QString kFiltroMDFe = QStringLiteral(
    "Arquivos MDFe (*-mdfe.xml)|*-mdfe.xml|Arquivos XML (*.xml)|*.xml|Todos os Arquivos (*.*)|*.*");
const QString kFiltroEvento =
    QStringLiteral("Arquivos Evento (*-procEventoMDFe.xml)|*-procEventoMDFe.xml|Arquivos "
                   "XML (*.xml)|*.xml|Todos os Arquivos (*.*)|*.*");

QString escolherArquivo(const QString& titulo, const QString& extensao, const QString& filtro,
                        const QString& pasta) {
    QString arquivo;
    return PromptForOpenFile(arquivo, filtro, pasta, extensao, titulo) ? arquivo : QString();
}

TRUVeMDFe& componente(const TfrmEmissaoMDFe& entrada) {
    TRUVeMDFe* c = entrada.Ctx().Componente ? entrada.Ctx().Componente() : nullptr;
    if (!c || !entrada.Ctx().Ini)
        throw ERegistroInvalido(
            QStringLiteral("O componente de MDF-e não está configurado para esta empresa."));
    return *c;
}

} // namespace

TfrmMDFe::TfrmMDFe(TfrmEmissaoMDFe& entrada, QWidget* parent)
    : QDialog(parent), m_entrada(entrada),
      m_emissao(std::make_unique<MdfeEmissao>(entrada.Dados(), componente(entrada), *entrada.Ctx().Ini,
                                              entrada.Ctx().CNPJ)) {
    setObjectName(QStringLiteral("frmMDFe"));
    setWindowTitle(QStringLiteral("Manifesto Eletrônico de Documentos Fiscais - MDFe"));
    setModal(true);
    m_emissao->EscolherArquivo = escolherArquivo;

    auto* raiz = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(QStringLiteral("Assunto do email enviado")));
    edtAssunto = new QLineEdit;
    edtAssunto->setObjectName(QStringLiteral("edtAssunto"));
    esquerda->addWidget(edtAssunto);
    esquerda->addWidget(new QLabel(QStringLiteral("Mensagem do Email")));
    memoMensagem = new QPlainTextEdit;
    memoMensagem->setObjectName(QStringLiteral("memoMensagem"));
    esquerda->addWidget(memoMensagem, 1);
    btnSalvarConfig = BotaoDialogo("btnSalvarConfig", QStringLiteral("Salvar Configurações"));
    esquerda->addWidget(btnSalvarConfig);
    raiz->addLayout(esquerda);

    auto* direita = new QVBoxLayout;
    auto* grade = new QGridLayout;
    m_botoesWS = MontarOperacoes(
        grade, this,
        {{&btnGerar, "btnGerar", QStringLiteral("Gerar MDFe"), [this] { GerarMDFe(); }},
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
          [this] { EnviarEmailEvento(); }}});
    direita->addLayout(grade);

    pcRespostas = MontarRespostas({{&MemoResp, "MemoResp", QStringLiteral("Respostas")},
                                   {&WBResposta, "WBResposta", QStringLiteral("XML Resposta")},
                                   {&memoRespWS, "memoRespWS", QStringLiteral("Retorno Completo WS")},
                                   {&MemoDados, "MemoDados", QStringLiteral("Dados")}});
    direita->addWidget(pcRespostas, 1);
    raiz->addLayout(direita, 1);
    resize(980, 600);

    connect(btnSalvarConfig, &QPushButton::clicked, this, &TfrmMDFe::SalvarConfiguracoes);

    m_emissao->LerConfiguracaoEmail();
    edtAssunto->setText(m_emissao->Assunto);
    memoMensagem->setPlainText(m_emissao->Mensagem);
}

TfrmMDFe::~TfrmMDFe() = default;

void TfrmMDFe::chamar(const std::function<void()>& passo) {
    Chamar(m_botoesWS, passo);
}

void TfrmMDFe::mostrar(const RespostaDFe& r) {
    MostrarResposta(r, MemoResp, memoRespWS, WBResposta, MemoDados);
    const TManifestos& lista = m_emissao->Componente().Manifestos();
    if (lista.Count() > 0)
        MemoResp->appendPlainText(QStringLiteral("Empresa: ") + lista.Items(0)->MDFe().Emit.xNome);
}

QString TfrmMDFe::escolher(const QString& titulo, const QString& extensao, const QString& filtro) {
    return escolherArquivo(titulo, extensao, filtro,
                           m_emissao->Componente().Configuracoes().Arquivos().PathSalvar());
}

void TfrmMDFe::GerarMDFe() {
    chamar([this] {
        const QString arquivo = m_emissao->GerarMDFe();
        ShowMessage(QStringLiteral("Arquivo gerado em: ") + arquivo);
        MemoDados->appendPlainText(QStringLiteral("Arquivo gerado em: ") + arquivo);
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly))
            MemoResp->setPlainText(QString::fromUtf8(f.readAll()));
        WBResposta->setPlainText(EmissaoDFe::ComDeclaracao(MemoResp->toPlainText()));
        pcRespostas->setCurrentWidget(WBResposta);
    });
}

void TfrmMDFe::Validar() {
    const QString arquivo =
        escolher(QStringLiteral("Selecione o MDFe"), QStringLiteral("*-MDFe.xml"), kFiltroMDFe);
    if (arquivo.isEmpty())
        return;
    chamar([this, &arquivo] { ShowMessage(m_emissao->Validar(arquivo)); });
}

void TfrmMDFe::CriarEnviar() {
    chamar([this] {
        const RespostaMDFe r = m_emissao->CriarEnviar();
        mostrar(r);
        pcRespostas->setCurrentWidget(MemoDados);
        if (!r.Mensagem.isEmpty())
            ShowMessage(r.Mensagem);
    });
}

void TfrmMDFe::StatusServico() {
    chamar([this] {
        mostrar(m_emissao->StatusServico());
        pcRespostas->setCurrentWidget(MemoDados);
    });
}

void TfrmMDFe::Consultar() {
    chamar([this] {
        const RespostaMDFe r = m_emissao->Consultar();
        ShowMessage(r.Mensagem);
        mostrar(r);
    });
}

void TfrmMDFe::Encerramento() {
    chamar([this] {
        const RespostaMDFe r = m_emissao->Encerrar();
        mostrar(r);
        if (!r.Mensagem.isEmpty())
            ShowMessage(r.Mensagem);
    });
}

void TfrmMDFe::Cancelamento() {
    if (!m_emissao->Autorizado()) {
        ShowMessage(QStringLiteral("MDFE deve estar autorizado!"));
        return;
    }
    QString justificativa;
    if (!InputQuery(QStringLiteral("WebServices Eventos: Cancelamento"), QStringLiteral("Justificativa"),
                    justificativa))
        return;
    chamar([this, &justificativa] {
        const RespostaMDFe r = m_emissao->Cancelar(justificativa);
        mostrar(r);
        for (const QString& linha : r.Mensagem.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            ShowMessage(linha);
    });
}

void TfrmMDFe::Imprimir(bool pdf) {
    if (m_emissao->PrecisaConfirmarImpressao() &&
        MessageDlg(pdf ? QStringLiteral("MDFe deve estar autorizado! Gerar PDF SEM AUTORIZAÇÃO DE USO?")
                       : QStringLiteral("MDFe deve estar autorizado! Imprimir SEM AUTORIZAÇÃO DE USO?"),
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    chamar([this, pdf] { m_emissao->Imprimir(pdf); });
}

void TfrmMDFe::EnviarEmail() {
    if (!m_emissao->Autorizado()) {
        ShowMessage(QStringLiteral("MDFE deve estar autorizada!"));
        return;
    }
    QString para;
    if (!InputQuery(QStringLiteral("Enviar Email"), QStringLiteral("Email de destino"), para))
        return;
    m_emissao->Assunto = edtAssunto->text();
    m_emissao->Mensagem = memoMensagem->toPlainText();
    chamar([this, &para] { m_emissao->EnviarEmail(para); });
}

void TfrmMDFe::ImprimirEvento(bool pdf) {
    const QString mdfe =
        escolher(QStringLiteral("Selecione o MDFe"), QStringLiteral("*-mdfe.xml"), kFiltroMDFe);
    const QString evento =
        escolher(QStringLiteral("Selecione o Evento"), QStringLiteral("*-procEventoMDFe.xml"), kFiltroEvento);
    if (evento.isEmpty())
        return;
    chamar([this, &mdfe, &evento, pdf] { m_emissao->ImprimirEvento(mdfe, evento, pdf); });
}

void TfrmMDFe::EnviarEmailEvento() {
    QString para;
    if (!InputQuery(QStringLiteral("Enviar Email"), QStringLiteral("Email de destino"), para))
        return;
    const QString mdfe =
        escolher(QStringLiteral("Selecione o MDFe"), QStringLiteral("*-mdfe.xml"), kFiltroMDFe);
    const QString evento =
        escolher(QStringLiteral("Selecione o Evento"), QStringLiteral("*-procEventoMDFe.xml"), kFiltroEvento);
    if (evento.isEmpty())
        return;
    m_emissao->Assunto = edtAssunto->text();
    m_emissao->Mensagem = memoMensagem->toPlainText();
    chamar([this, &para, &mdfe, &evento] { m_emissao->EnviarEmailEvento(para, mdfe, evento); });
}

void TfrmMDFe::SalvarConfiguracoes() {
    m_emissao->Assunto = edtAssunto->text();
    m_emissao->Mensagem = memoMensagem->toPlainText();
    // The success message only once the file holds the texts.
    try {
        m_emissao->GravarConfiguracaoEmail();
    } catch (const std::exception& e) {
        talvex::registers::MostrarErro(
            e, QStringLiteral("Não foi possível salvar as configurações de e-mail: "));
        return;
    }
    ShowMessage(QStringLiteral("Configurações efetuadas com sucesso!"));
}

} // namespace talvex::transport
