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

const QString kFiltroCTe = QStringLiteral(
    "Arquivos CTe (*-cte.xml)|*-cte.xml|Arquivos XML (*.xml)|*.xml|Todos os Arquivos (*.*)|*.*");
const QString kFiltroEventoCTe =
    QStringLiteral("Arquivos Evento (*-procEventoCTe.xml)|*-procEventoCTe.xml|Arquivos XML (*.xml)|*.xml|"
                   "Todos os Arquivos (*.*)|*.*");
const QString kFiltroInutCTe =
    QStringLiteral("Arquivos ProcInutCTe (*-ProcInutCTe.xml)|*-ProcInutCTe.xml|Arquivos XML (*.xml)|*.xml|"
                   "Todos os Arquivos (*.*)|*.*");

TRUVeCTe& componenteCte(const TfrmEmissaoCTe& entrada) {
    TRUVeCTe* c = entrada.Ctx().ComponenteCTe ? entrada.Ctx().ComponenteCTe() : nullptr;
    if (!c || !entrada.Ctx().Ini)
        throw ERegistroInvalido(
            QStringLiteral("O componente de CT-e não está configurado para esta empresa."));
    return *c;
}

} // namespace

TfrmCTe::TfrmCTe(TfrmEmissaoCTe& entrada, QWidget* parent)
    : QDialog(parent), m_entrada(entrada),
      m_emissao(std::make_unique<CteEmissao>(entrada.Dados(), componenteCte(entrada), *entrada.Ctx().Ini,
                                             entrada.Ctx().CNPJ)) {
    setObjectName(QStringLiteral("frmCTe"));
    setWindowTitle(QStringLiteral("CTe - Conhecimento de Transporte Eletrônico"));
    setModal(true);

    auto* raiz = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(QStringLiteral("Selecione o E-mail para envio da CTe:")));
    lstEnderecos = new QListWidget;
    lstEnderecos->setObjectName(QStringLiteral("lstEnderecos"));
    lstEnderecos->setMaximumHeight(90);
    esquerda->addWidget(lstEnderecos);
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
        {{&btnCriarEnviar, "btnCriarEnviar", QStringLiteral("Criar e Enviar"), [this] { CriarEnviar(); }},
         {&btnGerar, "btnGerar", QStringLiteral("Gerar CTe"), [this] { GerarCTe(); }},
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
          [this] { ImprimirInutilizacao(true); }}});
    direita->addLayout(grade);

    pcRespostas = MontarRespostas({{&MemoResp, "MemoResp", QStringLiteral("Respostas")},
                                   {&WBResposta, "WBResposta", QStringLiteral("XML Resposta")},
                                   {&memoLog, "memoLog", QStringLiteral("Log")},
                                   {&MemoXML, "MemoXML", QStringLiteral("CTe")},
                                   {&memoRespWS, "memoRespWS", QStringLiteral("Retorno Completo WS")},
                                   {&MemoDados, "MemoDados", QStringLiteral("Dados")}});
    direita->addWidget(pcRespostas, 1);
    raiz->addLayout(direita, 1);
    resize(1000, 620);

    connect(btnSalvarConfig, &QPushButton::clicked, this, &TfrmCTe::SalvarConfiguracoes);

    m_emissao->LerConfiguracaoEmail();
    edtAssunto->setText(m_emissao->Assunto);
    memoMensagem->setPlainText(m_emissao->Mensagem);
    lstEnderecos->addItems(m_emissao->Enderecos);
}

TfrmCTe::~TfrmCTe() = default;

void TfrmCTe::chamar(const std::function<void()>& passo) {
    QList<QPushButton*> botoes = m_botoesWS;
    botoes << btnSalvarConfig;
    Chamar(botoes, [&] {
        if (DuranteChamada)
            DuranteChamada();
        passo();
    });
}

void TfrmCTe::mostrar(const RespostaDFe& r) {
    MostrarResposta(r, MemoResp, memoRespWS, WBResposta, MemoDados);
    memoLog->appendPlainText(r.RetWS);
}

QString TfrmCTe::escolher(const QString& titulo, const QString& extensao, const QString& filtro) {
    QString arquivo;
    return PromptForOpenFile(arquivo, filtro, m_emissao->PastaArquivos(), extensao, titulo) ? arquivo
                                                                                            : QString();
}

void TfrmCTe::GerarCTe() {
    chamar([this] {
        const QString arquivo = m_emissao->GerarCTe();
        ShowMessage(QStringLiteral("Arquivo gerado em: ") + arquivo);
        MemoDados->appendPlainText(QStringLiteral("Arquivo gerado em: ") + arquivo);
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly))
            MemoResp->setPlainText(QString::fromUtf8(f.readAll()));
        MemoXML->setPlainText(MemoResp->toPlainText());
        WBResposta->setPlainText(EmissaoDFe::ComDeclaracao(MemoResp->toPlainText()));
        pcRespostas->setCurrentWidget(WBResposta);
    });
}

void TfrmCTe::Validar() {
    const QString arquivo =
        escolher(QStringLiteral("Selecione o CTe"), QStringLiteral("*-cte.xml"), kFiltroCTe);
    if (arquivo.isEmpty())
        return;
    chamar([this, &arquivo] { ShowMessage(m_emissao->Validar(arquivo)); });
}

void TfrmCTe::CriarEnviar() {
    chamar([this] {
        const RespostaCTe r = m_emissao->CriarEnviar();
        mostrar(r);
        pcRespostas->setCurrentWidget(MemoDados);
        if (!r.Mensagem.isEmpty())
            ShowMessage(r.Mensagem);
    });
}

void TfrmCTe::StatusServico() {
    chamar([this] {
        mostrar(m_emissao->StatusServico());
        pcRespostas->setCurrentWidget(MemoDados);
    });
}

void TfrmCTe::Consultar() {
    chamar([this] {
        const RespostaCTe r = m_emissao->Consultar();
        if (!r.Mensagem.isEmpty())
            ShowMessage(r.Mensagem);
        mostrar(r);
    });
}

void TfrmCTe::Cancelamento() {
    if (!m_emissao->Autorizado()) {
        ShowMessage(QStringLiteral("CTe deve estar autorizado!"));
        return;
    }
    QString justificativa;
    if (!InputQuery(QStringLiteral("WebServices Eventos: Cancelamento"), QStringLiteral("Justificativa"),
                    justificativa))
        return;
    chamar([this, &justificativa] {
        const RespostaCTe r = m_emissao->Cancelar(justificativa);
        mostrar(r);
        for (const QString& linha : r.Mensagem.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            ShowMessage(linha);
    });
}

void TfrmCTe::Inutilizar() {
    chamar([this] {
        const std::optional<RespostaCTe> r = m_emissao->Inutilizar([](const QString& prompt, QString& valor) {
            return InputQuery(QStringLiteral("WebServices Inutilização "), prompt, valor);
        });
        if (r)
            mostrar(*r);
    });
}

void TfrmCTe::Imprimir(bool pdf) {
    if (m_emissao->PrecisaConfirmarImpressao() &&
        MessageDlg(pdf ? QStringLiteral("CTe deve estar autorizado! Gerar PDF SEM AUTORIZAÇÃO DE USO?")
                       : QStringLiteral("CTe deve estar autorizado! Imprimir SEM AUTORIZAÇÃO DE USO?"),
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    chamar([this, pdf] { m_emissao->Imprimir(pdf); });
}

void TfrmCTe::EnviarEmail() {
    if (!m_emissao->Autorizado()) {
        ShowMessage(QStringLiteral("CTe deve estar autorizada!"));
        return;
    }
    QString para = lstEnderecos->currentItem()
                       ? lstEnderecos->currentItem()->text()
                       : (lstEnderecos->count() > 0 ? lstEnderecos->item(0)->text() : QString());
    if (!InputQuery(QStringLiteral("Enviar Email"), QStringLiteral("Email de destino"), para))
        return;
    m_emissao->Assunto = edtAssunto->text();
    m_emissao->Mensagem = memoMensagem->toPlainText();
    chamar([this, &para] { m_emissao->EnviarEmail(para); });
}

void TfrmCTe::ImprimirEvento(bool pdf) {
    const QString cte = escolher(QStringLiteral("Selecione o CTe"), QStringLiteral("*-cte.xml"), kFiltroCTe);
    const QString evento = escolher(QStringLiteral("Selecione o Evento"),
                                    QStringLiteral("*-procEventoCTe.xml"), kFiltroEventoCTe);
    if (evento.isEmpty())
        return;
    chamar([this, &cte, &evento, pdf] { m_emissao->ImprimirEvento(cte, evento, pdf); });
}

void TfrmCTe::EnviarEmailEvento() {
    QString para = lstEnderecos->count() > 0 ? lstEnderecos->item(0)->text() : QString();
    if (lstEnderecos->currentItem())
        para = lstEnderecos->currentItem()->text();
    if (!InputQuery(QStringLiteral("Enviar Email"), QStringLiteral("Email de destino"), para))
        return;
    const QString cte = escolher(QStringLiteral("Selecione o CTe"), QStringLiteral("*-cte.xml"), kFiltroCTe);
    const QString evento = escolher(QStringLiteral("Selecione o Evento"),
                                    QStringLiteral("*-procEventoCTe.xml"), kFiltroEventoCTe);
    if (evento.isEmpty())
        return;
    m_emissao->Assunto = edtAssunto->text();
    m_emissao->Mensagem = memoMensagem->toPlainText();
    chamar([this, &para, &cte, &evento] { m_emissao->EnviarEmailEvento(para, cte, evento); });
}

void TfrmCTe::ImprimirInutilizacao(bool pdf) {
    const QString arquivo = escolher(QStringLiteral("Selecione o ProcInutCTe"),
                                     QStringLiteral("*-ProcInutCTe.xml"), kFiltroInutCTe);
    if (arquivo.isEmpty())
        return;
    chamar([this, &arquivo, pdf] { m_emissao->ImprimirInutilizacao(arquivo, pdf); });
}

void TfrmCTe::SalvarConfiguracoes() {
    m_emissao->Assunto = edtAssunto->text();
    m_emissao->Mensagem = memoMensagem->toPlainText();
    // The success message only once the file holds the texts.
    try {
        m_emissao->GravarConfiguracaoEmail();
        m_emissao->LerConfiguracaoEmail();
    } catch (const std::exception& e) {
        talvex::registers::MostrarErro(
            e, QStringLiteral("Não foi possível salvar as configurações de e-mail: "));
        return;
    }
    edtAssunto->setText(m_emissao->Assunto);
    memoMensagem->setPlainText(m_emissao->Mensagem);
    ShowMessage(QStringLiteral("Configurações efetuadas com sucesso!"));
}

} // namespace talvex::transport
