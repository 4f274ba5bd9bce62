#include "transport/telas_dfe.h"

#include "platform/base/dialogs.h"
#include "platform/db/dataset.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_model.h"
#include "platform/ui/telas_comuns.h"
#include "registers/grade_escolha.h"
#include "transport/mdfe_dados.h"
#include "transport/mdfe_emissao.h"
#include "transport/transport_exceptions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvex::transport::tela_dfe {

TDBEdit* CampoRotulado(QGridLayout* g, int linha, int coluna, const QString& rotulo, TDataSource* fonte,
                       const char* campo, const char* nome, bool leitura) {
    g->addWidget(new QLabel(rotulo), linha, coluna);
    TDBEdit* e = talvex::ui::tela::campo(nullptr, fonte, campo, nome, leitura);
    g->addWidget(e, linha, coluna + 1);
    return e;
}

TDBGrid* Grade(TDataSource* fonte, const char* nome, const QList<TDBGridColumn>& colunas) {
    auto* g = new TDBGrid;
    g->setObjectName(QString::fromLatin1(nome));
    g->SetDataSource(fonte);
    g->Model()->SetColumns(colunas);
    return g;
}

QPushButton* Botao(QBoxLayout* linha, const QString& texto, const char* nome) {
    return talvex::registers::BotaoAcao(linha, texto, QString::fromLatin1(nome));
}

bool Mostrando(QWidget* tela, const std::function<void()>& f, const QString& prefixo) {
    try {
        f();
        return true;
    } catch (const ERegistroInvalido& e) {
        ApplicationMessageBox(e.Message(), QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
        if (!e.Campo.isEmpty())
            talvex::registers::FocarCampo(tela, e.Campo);
    } catch (const std::exception& e) {
        talvex::registers::MostrarErro(e, prefixo);
    }
    return false;
}

QColor CorStatus(const QString& statusRet) {
    const QString c = CodigoStatus(statusRet);
    if (c == QLatin1String("100"))
        return QColor(Qt::cyan);
    if (c == QLatin1String("101"))
        return QColor(Qt::red);
    if (c == QLatin1String("132"))
        return QColor(0xD7, 0xE4, 0xF2);
    return {};
}

void ListaPorStatus(TDBGrid* grade, const TDataSet& lista, const QString& coluna, QWidget* tela,
                    const std::function<void()>& escolhida) {
    grade->Model()->OnRowColors = [&lista, coluna, tela](int linha, QColor& fundo, QColor& texto) {
        const QColor c = CorStatus(lista.ValueAt(linha, coluna).toString());
        if (c.isValid()) {
            fundo = c;
            texto = tela->palette().color(QPalette::WindowText);
        }
    };
    talvex::registers::AoEscolherLinha(grade, escolhida);
}

void EdicaoDFe::iniciar(const std::function<void()>& passo) const {
    Abas->setCurrentIndex(IndiceCadastro);
    if (talvex::ui::tela::protegido(passo) && Editando()) {
        Estado(true);
        Foco->setFocus();
    }
}

void EdicaoDFe::protegido(const std::function<void()>& passo) {
    talvex::ui::tela::protegido(passo);
}

bool EdicaoDFe::confirmar(const QString& pergunta) {
    return MessageDlg(pergunta, mtConfirmation, {mbYes, mbNo}) == mrYes;
}

FiltrosConsulta MontarFiltros(QVBoxLayout* pagina, const QString& rotuloNumero) {
    FiltrosConsulta f;
    auto* linha = new QHBoxLayout;
    pagina->addLayout(linha);
    const auto caixa = [](const char* nome, bool data) {
        auto* e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(nome));
        if (data)
            e->setInputMask(QStringLiteral("99/99/9999;_"));
        return e;
    };
    f.Inicial = caixa("edtDataInicial", true);
    f.Final = caixa("edtDataFinal", true);
    f.Numero = caixa("edtPesquisaNumero", false);
    linha->addWidget(new QLabel(QStringLiteral("Data Inicial:")));
    linha->addWidget(f.Inicial);
    linha->addWidget(new QLabel(QStringLiteral("Data Final:")));
    linha->addWidget(f.Final);
    linha->addWidget(new QLabel(rotuloNumero));
    linha->addWidget(f.Numero);
    f.Pesquisar = Botao(linha, QStringLiteral("&Pesquisar"), "btnPesquisar");
    linha->addStretch(1);
    return f;
}

bool LerPeriodo(const FiltrosConsulta& f, QDate& inicial, QDate& final) {
    return talvex::ui::tela::lerData(f.Inicial, inicial) && talvex::ui::tela::lerData(f.Final, final);
}

bool DeixarCadastro(QTabWidget* abas, int indiceCadastro, int indice, bool editando,
                    const std::function<void()>& cancelar) {
    if (!editando || indice == indiceCadastro)
        return true;
    if (MessageDlg(QStringLiteral("Sair e NÃO SALVAR as alterações?"), mtConfirmation, {mbYes, mbNo}) !=
        mrYes) {
        const QSignalBlocker b(abas);
        abas->setCurrentIndex(indiceCadastro);
        return false;
    }
    cancelar();
    return true;
}

QPushButton* BotaoDialogo(const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

QPlainTextEdit* MemoLeitura(const char* nome) {
    auto* m = new QPlainTextEdit;
    m->setObjectName(QString::fromLatin1(nome));
    m->setReadOnly(true);
    return m;
}

void Chamar(const QList<QPushButton*>& botoes, const std::function<void()>& passo) {
    for (QPushButton* b : botoes)
        b->setEnabled(false);
    try {
        passo();
    } catch (const std::exception& e) {
        talvex::registers::MostrarErro(e);
    }
    for (QPushButton* b : botoes)
        b->setEnabled(true);
}

void MostrarResposta(const RespostaMDFe& r, QPlainTextEdit* resposta, QPlainTextEdit* completa,
                     QPlainTextEdit* xml, QPlainTextEdit* dados) {
    resposta->setPlainText(r.RetWS);
    completa->setPlainText(r.RetornoWS.isEmpty() ? r.RetWS : r.RetornoWS);
    // Shown from memory: no file beside the program.
    xml->setPlainText(MdfeEmissao::ComDeclaracao(r.RetWS));
    for (const QString& l : r.Dados)
        dados->appendPlainText(l);
}

} // namespace talvex::transport::tela_dfe
