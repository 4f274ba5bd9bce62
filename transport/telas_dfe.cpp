#include "transport/telas_dfe.h"

#include "platform/base/dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_model.h"
#include "platform/ui/telas_comuns.h"
#include "registers/grade_escolha.h"
#include "transport/emissao_dfe.h"
#include "transport/mdfe_dados.h"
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

BarraCadastro MontarBarra(QBoxLayout* raiz, QWidget* tela, const std::function<void(int)>& navegar,
                          const QString& textoDocumento, const char* nomeDocumento,
                          const QList<BotaoExtra>& extras) {
    BarraCadastro b;
    auto* barra = new QHBoxLayout;
    raiz->addLayout(barra);
    b.Navegador = talvex::registers::NavegadorLista(
        tela,
        [navegar](talvex::registers::Navegacao n) {
            using N = talvex::registers::Navegacao;
            const int passo = n == N::Primeiro ? -2 : n == N::Anterior ? -1 : n == N::Proximo ? 1 : 2;
            talvex::ui::tela::protegido([&] { navegar(passo); });
        },
        QStringLiteral("navCabecalho"));
    barra->addWidget(b.Navegador);
    b.Incluir = Botao(barra, QStringLiteral("&Incluir"), "btnIncluir");
    b.Alterar = Botao(barra, QStringLiteral("&Alterar"), "btnAlterar");
    b.Salvar = Botao(barra, QStringLiteral("&Salvar"), "btnSalvar");
    b.Cancelar = Botao(barra, QStringLiteral("&Cancelar"), "btnCancelar");
    b.Excluir = Botao(barra, QStringLiteral("&Excluir"), "btnExcluir");
    b.Documento = Botao(barra, textoDocumento, nomeDocumento);
    for (const BotaoExtra& e : extras)
        b.Extras << Botao(barra, e.Texto, e.Nome);
    barra->addStretch(1);
    b.Fechar = Botao(barra, QStringLiteral("Fechar"), "btnFechar");
    return b;
}

bool AbrirNoCadastro(int codigo, const TDBQuery& lista, const QString& coluna, QTabWidget* abas,
                     int indiceCadastro, QLineEdit* caixa, const std::function<bool(int)>& localizar,
                     const QString& naoEncontrado) {
    if (codigo < 1) {
        if (!lista.Active() || lista.IsEmpty())
            return false;
        codigo = int(lista.FieldByName(coluna).AsInteger());
    }
    abas->setCurrentIndex(indiceCadastro);
    caixa->setText(QString::number(codigo));
    bool achou = false;
    talvex::ui::tela::protegido([&] { achou = localizar(codigo); });
    if (!achou)
        MessageDlg(naoEncontrado, mtWarning, {mbOK});
    return achou;
}

void PesquisarPeriodo(const FiltrosConsulta& f,
                      const std::function<void(const QDate&, const QDate&, int)>& pesquisar) {
    QDate inicial, final;
    if (!LerPeriodo(f, inicial, final))
        return;
    talvex::ui::tela::protegido([&] { pesquisar(inicial, final, f.Numero->text().trimmed().toInt()); });
}

void ImportarArquivos(
    QWidget* tela, const QString& titulo, const QString& pasta,
    const std::function<ResultadoImportacao(const QStringList&, const std::function<void(int, int)>&)>&
        importar) {
    QStringList arquivos;
    if (!PromptForOpenFiles(arquivos, QStringLiteral("Arquivos XML|*.xml"), pasta,
                            QStringLiteral("Selecione um ou mais arquivo XML de NFe")))
        return;
    ResultadoImportacao r;
    const bool ok = Mostrando(tela, [&] {
        r = importar(arquivos, [tela, titulo](int n, int total) {
            tela->setWindowTitle(QStringLiteral("%1 - Arquivo %2 de %3").arg(titulo).arg(n).arg(total));
        });
    });
    tela->setWindowTitle(titulo);
    if (ok && !r.Avisos.isEmpty())
        MessageDlg(
            QStringLiteral("%1 de %2 arquivo(s) importado(s).\n\n").arg(r.Importados).arg(arquivos.size()) +
                r.Avisos.join(QLatin1Char('\n')),
            mtWarning, {mbOK});
}

void AbrirDialogo(const std::function<void()>& abrir) {
    try {
        abrir();
    } catch (const std::exception& e) {
        talvex::registers::MostrarErro(e);
    }
}

void Recarregar(TDBQuery& q, TDBConnection& c, bool editando) {
    talvex::ui::tela::protegido([&] {
        q.Refresh();
        if (!editando)
            c.Commit();
    });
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

QList<QPushButton*> MontarOperacoes(QGridLayout* grade, QWidget* dono, const QList<BotaoOperacao>& botoes) {
    QList<QPushButton*> lista;
    for (const BotaoOperacao& b : botoes) {
        QPushButton* botao = BotaoDialogo(b.Nome, b.Texto);
        *b.Botao = botao;
        QObject::connect(botao, &QPushButton::clicked, dono, b.Acao);
        grade->addWidget(botao, int(lista.size()) / 3, int(lista.size()) % 3);
        lista << botao;
    }
    return lista;
}

TDBGrid* AbaDeGrade(QTabWidget* abas, const QString& titulo, TDataSource* fonte, const char* nomeGrade,
                    const QList<TDBGridColumn>& colunas, bool somenteLeitura, QWidget* dono,
                    const QList<BotaoOperacao>& botoes) {
    auto* pagina = new QWidget;
    abas->addTab(pagina, titulo);
    auto* v = new QVBoxLayout(pagina);
    TDBGrid* grade = Grade(fonte, nomeGrade, colunas);
    if (somenteLeitura)
        grade->SetReadOnly(true);
    v->addWidget(grade, 1);
    auto* linha = new QHBoxLayout;
    v->addLayout(linha);
    for (const BotaoOperacao& b : botoes) {
        *b.Botao = Botao(linha, b.Texto, b.Nome);
        QObject::connect(*b.Botao, &QPushButton::clicked, dono, b.Acao);
    }
    linha->addStretch(1);
    return grade;
}

QTabWidget* MontarRespostas(const QList<AbaResposta>& abas) {
    auto* t = new QTabWidget;
    t->setObjectName(QStringLiteral("pcRespostas"));
    for (const AbaResposta& a : abas) {
        *a.Memo = MemoLeitura(a.Nome);
        t->addTab(*a.Memo, a.Titulo);
    }
    return t;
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

void MostrarResposta(const RespostaDFe& r, QPlainTextEdit* resposta, QPlainTextEdit* completa,
                     QPlainTextEdit* xml, QPlainTextEdit* dados) {
    resposta->setPlainText(r.RetWS);
    completa->setPlainText(r.RetornoWS.isEmpty() ? r.RetWS : r.RetornoWS);
    // Shown from memory: no file beside the program.
    xml->setPlainText(EmissaoDFe::ComDeclaracao(r.RetWS));
    for (const QString& l : r.Dados)
        dados->appendPlainText(l);
}

} // namespace talvex::transport::tela_dfe
