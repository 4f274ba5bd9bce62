// The frame of the CT-e and MDF-e emission dialogs.

#include "platform/base/dialogs.h"
#include "registers/grade_escolha.h"
#include "transport/emissao_dfe.h"
#include "transport/telas_dfe.h"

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

TelaEmissaoDFe::TelaEmissaoDFe(std::unique_ptr<EmissaoDFe> emissao, const TextosEmissao& textos,
                               const char* nome, const QString& titulo, QWidget* parent)
    : QDialog(parent), m_emissao(std::move(emissao)), m_textos(textos) {
    setObjectName(QString::fromLatin1(nome));
    setWindowTitle(titulo);
    setModal(true);
}

TelaEmissaoDFe::~TelaEmissaoDFe() = default;

void TelaEmissaoDFe::montar(const std::function<void(QVBoxLayout*)>& antesDoAssunto,
                            const QList<BotaoOperacao>& botoes, const QList<AbaResposta>& abas, int largura,
                            int altura) {
    auto* raiz = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;
    if (antesDoAssunto)
        antesDoAssunto(esquerda);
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
    m_botoesWS = MontarOperacoes(grade, this, botoes);
    direita->addLayout(grade);
    pcRespostas = MontarRespostas(abas);
    direita->addWidget(pcRespostas, 1);
    raiz->addLayout(direita, 1);
    resize(largura, altura);

    connect(btnSalvarConfig, &QPushButton::clicked, this, &TelaEmissaoDFe::SalvarConfiguracoes);
    m_emissao->LerConfiguracaoEmail();
    mostrarConfiguracao();
}

void TelaEmissaoDFe::mostrarConfiguracao() {
    edtAssunto->setText(m_emissao->Assunto);
    memoMensagem->setPlainText(m_emissao->Mensagem);
}

void TelaEmissaoDFe::chamar(const std::function<void()>& passo) {
    QList<QPushButton*> botoes = m_botoesWS;
    botoes << m_desligarTambem;
    Chamar(botoes, [&] {
        if (DuranteChamada)
            DuranteChamada();
        passo();
    });
}

void TelaEmissaoDFe::mostrar(const RespostaDFe& r) {
    MostrarResposta(r, MemoResp, memoRespWS, WBResposta, MemoDados);
}

QString TelaEmissaoDFe::escolher(const QString& titulo, const QString& extensao, const QString& filtro) {
    QString arquivo;
    return PromptForOpenFile(arquivo, filtro, pastaArquivos(), extensao, titulo) ? arquivo : QString();
}

void TelaEmissaoDFe::Gerar() {
    chamar([this] {
        const QString arquivo = m_emissao->Gerar();
        ShowMessage(QStringLiteral("Arquivo gerado em: ") + arquivo);
        MemoDados->appendPlainText(QStringLiteral("Arquivo gerado em: ") + arquivo);
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly))
            MemoResp->setPlainText(QString::fromUtf8(f.readAll()));
        mostrarGerado(MemoResp->toPlainText());
        WBResposta->setPlainText(EmissaoDFe::ComDeclaracao(MemoResp->toPlainText()));
        pcRespostas->setCurrentWidget(WBResposta);
    });
}

void TelaEmissaoDFe::Validar() {
    const QString arquivo =
        escolher(m_textos.TituloDocumento, m_textos.ExtensaoValidar, m_textos.FiltroDocumento);
    if (arquivo.isEmpty())
        return;
    chamar([this, &arquivo] { ShowMessage(m_emissao->Validar(arquivo)); });
}

void TelaEmissaoDFe::CriarEnviar() {
    chamar([this] {
        const RespostaDFe r = m_emissao->CriarEnviar();
        mostrar(r);
        pcRespostas->setCurrentWidget(MemoDados);
        if (!r.Mensagem.isEmpty())
            ShowMessage(r.Mensagem);
    });
}

void TelaEmissaoDFe::StatusServico() {
    chamar([this] {
        mostrar(m_emissao->StatusServico());
        pcRespostas->setCurrentWidget(MemoDados);
    });
}

void TelaEmissaoDFe::Consultar() {
    chamar([this] {
        const RespostaDFe r = m_emissao->Consultar();
        if (m_textos.ProtocoloSempre || !r.Mensagem.isEmpty())
            ShowMessage(r.Mensagem);
        mostrar(r);
    });
}

void TelaEmissaoDFe::Cancelamento() {
    if (!m_emissao->Autorizado()) {
        ShowMessage(m_textos.Aviso + QStringLiteral(" deve estar autorizado!"));
        return;
    }
    QString justificativa;
    if (!InputQuery(QStringLiteral("WebServices Eventos: Cancelamento"), QStringLiteral("Justificativa"),
                    justificativa))
        return;
    chamar([this, &justificativa] {
        const RespostaDFe r = m_emissao->Cancelar(justificativa);
        mostrar(r);
        for (const QString& linha : r.Mensagem.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            ShowMessage(linha);
    });
}

void TelaEmissaoDFe::Imprimir(bool pdf) {
    if (m_emissao->PrecisaConfirmarImpressao() &&
        MessageDlg(m_textos.Sigla +
                       (pdf ? QStringLiteral(" deve estar autorizado! Gerar PDF SEM AUTORIZAÇÃO DE USO?")
                            : QStringLiteral(" deve estar autorizado! Imprimir SEM AUTORIZAÇÃO DE USO?")),
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    chamar([this, pdf] { m_emissao->Imprimir(pdf); });
}

void TelaEmissaoDFe::EnviarEmail() {
    if (!m_emissao->Autorizado()) {
        ShowMessage(m_textos.Aviso + QStringLiteral(" deve estar autorizada!"));
        return;
    }
    QString para = destinatario();
    if (!InputQuery(QStringLiteral("Enviar Email"), QStringLiteral("Email de destino"), para))
        return;
    m_emissao->Assunto = edtAssunto->text();
    m_emissao->Mensagem = memoMensagem->toPlainText();
    chamar([this, &para] { m_emissao->EnviarEmail(para); });
}

bool TelaEmissaoDFe::escolherEvento(QString& documento, QString& evento) {
    documento = escolher(m_textos.TituloDocumento, m_textos.ExtensaoDocumento, m_textos.FiltroDocumento);
    evento = escolher(QStringLiteral("Selecione o Evento"), m_textos.ExtensaoEvento, m_textos.FiltroEvento);
    return !evento.isEmpty();
}

void TelaEmissaoDFe::ImprimirEvento(bool pdf) {
    QString documento, evento;
    if (!escolherEvento(documento, evento))
        return;
    chamar([this, &documento, &evento, pdf] { m_emissao->ImprimirEvento(documento, evento, pdf); });
}

void TelaEmissaoDFe::EnviarEmailEvento() {
    QString para = destinatario();
    if (!InputQuery(QStringLiteral("Enviar Email"), QStringLiteral("Email de destino"), para))
        return;
    QString documento, evento;
    if (!escolherEvento(documento, evento))
        return;
    m_emissao->Assunto = edtAssunto->text();
    m_emissao->Mensagem = memoMensagem->toPlainText();
    chamar([this, &para, &documento, &evento] { m_emissao->EnviarEmailEvento(para, documento, evento); });
}

void TelaEmissaoDFe::SalvarConfiguracoes() {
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
    mostrarConfiguracao();
    ShowMessage(QStringLiteral("Configurações efetuadas com sucesso!"));
}

} // namespace talvex::transport
