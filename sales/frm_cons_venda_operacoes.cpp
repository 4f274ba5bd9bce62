/*
 * Builds a panel of buttons that pass each click to an OperacoesNFe object, asking the desk's
 * callbacks for the sales and mail fields at the moment of the click. The actions run inside one
 * handler that turns an ERUVeException into an error dialog. The operations object reports back
 * through AoMudarOcupado, which switches the web-service buttons off while it is busy.
 */
#include "sales/frm_cons_venda_operacoes.h"

#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"

#include <QApplication>
#include <QGridLayout>
#include <QPushButton>

using namespace talvex::sales;

FrmConsVendaOperacoes::FrmConsVendaOperacoes(OperacoesNFe& operacoes, QWidget* parent)
    : QWidget(parent), m_operacoes(operacoes) {
    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(0, 0, 0, 0);
    // The callbacks can be set after construction, so they are looked up at each click; an unset
    // one yields an empty list here and sale 0, meaning none, below.
    const auto lista = [this] { return SaidasSelecionadas ? SaidasSelecionadas() : QList<int>{}; };
    const auto atual = [this] { return SaidaAtual ? SaidaAtual() : 0; };
    QList<QPushButton*> ordem{
        botao(QStringLiteral("Imprimir DANFE"), false, [=, this] { m_operacoes.ImprimirDANFE(lista()); }),
        botao(QStringLiteral("Cancelamento"), true, [=, this] { m_operacoes.Cancelamento(atual()); }),
        botao(QStringLiteral("Inutilizar Numeração"), true, [this] { m_operacoes.InutilizarNumeracao(); }),
        botao(QStringLiteral("Gerar PDF"), false, [=, this] { m_operacoes.GerarPDF(lista()); }),
        botao(QStringLiteral("Carta Correção"), true, [=, this] { m_operacoes.CartaCorrecao(atual()); }),
        botao(QStringLiteral("Imprimir Evento"), false, [=, this] { m_operacoes.ImprimirEvento(atual()); }),
        botao(QStringLiteral("Enviar E-mail Evento"), true,
              [=, this] {
                  m_operacoes.EnviarEmailEvento(atual(), Destinatarios ? Destinatarios() : QStringList{},
                                                DestinatarioSelecionado ? DestinatarioSelecionado() : -1,
                                                Assunto ? Assunto() : QString(),
                                                Mensagem ? Mensagem() : QStringList{});
              }),
        botao(QStringLiteral("Imprimir Inutilizar"), false, [this] { m_operacoes.ImprimirInutilizacao(); }),
    };
    // Five buttons to a row: the eighth, index 7, lands at row 1, column 2.
    for (int i = 0; i < ordem.size(); ++i)
        grade->addWidget(ordem[i], i / 5, i % 5);
    m_operacoes.AoMudarOcupado = [this](bool v) { ocupado(v); };
}

QPushButton* FrmConsVendaOperacoes::botao(const QString& legenda, bool webService,
                                          const std::function<void()>& acao) {
    auto* b = new QPushButton(legenda, this);
    connect(b, &QPushButton::clicked, this, [this, acao] { executar(acao); });
    // Only the buttons listed here are switched by ocupado; the others stay enabled during a call.
    if (webService)
        m_webServices << b;
    m_botoes << b;
    return b;
}

QPushButton* FrmConsVendaOperacoes::Botao(const QString& legenda) const {
    // The whole caption must match, accents included; an unknown one gives a null pointer that the
    // caller has to test.
    for (QPushButton* b : m_botoes)
        if (b->text() == legenda)
            return b;
    return nullptr;
}

void FrmConsVendaOperacoes::executar(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const ERUVeException& e) {
        MessageDlg(e.Message(), mtError, {mbOK}, 0);
    }
}

// User input is left out of the event pass below, so a second click cannot start another operation
// from inside this one.
void FrmConsVendaOperacoes::ocupado(bool valor) {
    for (QPushButton* b : m_webServices)
        b->setEnabled(!valor);
    // The buttons repaint before the call blocks.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
