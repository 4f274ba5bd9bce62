/*
 * Gives the product screen two modal pick lists, a picture viewer and a print helper. Both pick
 * lists follow one pattern: fdLista builds a read-only, one-column grid over a data source held by
 * the screen's satellites, and Enter or a double click runs Selecionar, which hands the current
 * row to that screen's data and closes the dialog. The choice is not returned to the caller; it
 * lives in the shared queries. The viewer keeps the loaded picture unchanged and draws scaled
 * copies of it, while printing goes through ImprimirImagem, which the product's picture page uses
 * too.
 */
#include "registers/frm_produto_dialogos.h"

#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "registers/estoque_localidade.h"
#include "registers/frm_produto.h"
#include "registers/frm_produto_satelites.h"
#include "registers/produto_subcadastros.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Qt reports the main key as Key_Return and the keypad one as Key_Enter, so both count. The type
// is tested first because the cast is valid only for key events.
bool fdEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent*>(event)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// `fonte` is null when the dialog has no product screen behind it. The grid and the layout are
// children of `d` and are destroyed with it, so callers free nothing.
TDBGrid* fdLista(QDialog* d, TDataSource* fonte, const QString& campo) {
    auto* g = new TDBGrid(d);
    g->SetDataSource(fonte);
    g->SetReadOnly(true);
    g->Model()->SetColumns({{campo, QString::fromUtf8("Descrição")}});
    (new QVBoxLayout(d))->addWidget(g);
    d->setModal(true);
    d->resize(360, 300);
    return g;
}

} // namespace

// The painter is declared after the printer, so it is destroyed first and finishes the page while
// the printer still exists. A null picture returns before the print dialog appears.
void ImprimirImagem(const QImage& imagem) {
    if (imagem.isNull())
        return;
    QPrinter impressora;
    QPrintDialog dialogo(&impressora);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // At its natural size, at the top-left corner of one page.
    QPainter p(&impressora);
    p.drawImage(QPoint(0, 0), imagem);
}

TFrmConsultaEstoqueLocalidade::TFrmConsultaEstoqueLocalidade(TFrmProduto* produtos, QWidget* parent)
    : QDialog(parent), m_produtos(produtos) {
    setObjectName(QStringLiteral("FrmConsultaEstoqueLocalidade"));
    setWindowTitle(QStringLiteral("Estoque Localidade"));
    TDataSource* fonte = produtos ? produtos->Satelites->Estoque->DSEstoqueLocalidade.get() : nullptr;
    dbgLocalidade = fdLista(this, fonte, QStringLiteral("DESCRICAO_LOCALIDADE"));
    dbgLocalidade->setObjectName(QStringLiteral("dbgLocalidade"));
    // The filter sees the key before the grid does. Returning true for Enter keeps the grid from
    // also acting on it.
    dbgLocalidade->installEventFilter(this);
    connect(dbgLocalidade, &QAbstractItemView::doubleClicked, this, [this] { Selecionar(); });
}

bool TFrmConsultaEstoqueLocalidade::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dbgLocalidade && fdEnter(event)) {
        Selecionar();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmConsultaEstoqueLocalidade::Selecionar() {
    if (m_produtos) {
        auto& e = *m_produtos->Satelites->Estoque;
        TDBQuery& l = e.Localidades();
        TDBQuery& ep = e.EstoqueProduto();
        // The stock row must already be in insert state, which
        // SatelitesProduto::IncluirEstoqueProduto arranges before opening this dialog. Without
        // that state, or without a location to read, nothing is written and the dialog just
        // closes.
        if (l.Active() && !l.IsEmpty() && ep.State() == TDataSetState::dsInsert)
            e.IncluirEstoqueProduto(ep.FieldByName(QStringLiteral("ID_PRODUTO")).AsInteger(),
                                    l.FieldByName(QStringLiteral("ID_ESTOQUE_LOCALIDADE")).AsInteger(),
                                    l.FieldByName(QStringLiteral("DESCRICAO_LOCALIDADE")).AsString());
    }
    accept();
}

TFrmProdPrec::TFrmProdPrec(TFrmProduto* produtos, QWidget* parent) : QDialog(parent), m_produtos(produtos) {
    setObjectName(QStringLiteral("FrmProdPrec"));
    setWindowTitle(QString::fromUtf8("Precificação"));
    TDataSource* fonte =
        produtos ? produtos->Satelites->SubCadastros->Fonte(talvex::registers::SubCadastro::Precificacao)
                 : nullptr;
    dbgPrecificacao = fdLista(this, fonte, QStringLiteral("tipo"));
    dbgPrecificacao->setObjectName(QStringLiteral("dbgPrecificacao"));
    dbgPrecificacao->installEventFilter(this);
    connect(dbgPrecificacao, &QAbstractItemView::doubleClicked, this, [this] { Selecionar(); });
}

bool TFrmProdPrec::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dbgPrecificacao && fdEnter(event)) {
        Selecionar();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmProdPrec::Selecionar() {
    if (m_produtos) {
        auto& s = *m_produtos->Satelites->SubCadastros;
        TDBQuery& opcoes = s.Lista(talvex::registers::SubCadastro::Precificacao);
        // The current row is read only from an open list that has rows; otherwise no option is
        // chosen and the dialog still closes as accepted.
        if (opcoes.Active() && !opcoes.IsEmpty())
            s.EscolherPrecificacao(opcoes.FieldByName(QStringLiteral("id_precificacao")).AsInteger(),
                                   opcoes.FieldByName(QStringLiteral("tipo")).AsString());
    }
    accept();
}

TFrmImagem::TFrmImagem(const QString& caminho, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmImagem"));
    setWindowTitle(QStringLiteral("Imagem"));
    setWindowState(Qt::WindowMaximized);
    auto* v = new QVBoxLayout(this);
    auto* botoes = new QHBoxLayout;
    auto* ampliar = new QPushButton(QStringLiteral("+"), this);
    ampliar->setObjectName(QStringLiteral("btnAmpliar"));
    auto* reduzir = new QPushButton(QStringLiteral("-"), this);
    reduzir->setObjectName(QStringLiteral("btnReduzir"));
    auto* imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("btnImprimir"));
    for (QPushButton* b : {ampliar, reduzir, imprimir})
        botoes->addWidget(b);
    botoes->addStretch(1);
    v->addLayout(botoes);
    auto* rolagem = new QScrollArea(this);
    rolagem->setAlignment(Qt::AlignCenter);
    imgImagem = new QLabel;
    imgImagem->setObjectName(QStringLiteral("imgImagem"));
    imgImagem->setAlignment(Qt::AlignCenter);
    rolagem->setWidget(imgImagem);
    rolagem->setWidgetResizable(true);
    v->addWidget(rolagem, 1);
    // If the file cannot be loaded the pixmap stays null, and mostrar() then leaves the label
    // empty, whatever Tamanho becomes later.
    m_original.load(caminho);
    Tamanho = m_original.size();
    mostrar();
    connect(ampliar, &QPushButton::clicked, this, &TFrmImagem::Ampliar);
    connect(reduzir, &QPushButton::clicked, this, &TFrmImagem::Reduzir);
    connect(imprimir, &QPushButton::clicked, this, &TFrmImagem::Imprimir);
}

// Scales from m_original each time, so repeated zooming does not add up losses. Tamanho is a
// bounding box, not the final size: a 400x200 picture enlarged once gets a 500x300 box and is
// drawn at 500x250.
void TFrmImagem::mostrar() {
    if (m_original.isNull() || Tamanho.width() <= 0 || Tamanho.height() <= 0) {
        imgImagem->clear();
        return;
    }
    imgImagem->setPixmap(m_original.scaled(Tamanho, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFrmImagem::Ampliar() {
    Tamanho += QSize(100, 100);
    mostrar();
}

void TFrmImagem::Reduzir() {
    // Each side stops at 1 pixel, so an 80x300 box becomes 1x200 and mostrar() still has a valid
    // size to scale to.
    Tamanho = QSize(qMax(1, Tamanho.width() - 100), qMax(1, Tamanho.height() - 100));
    mostrar();
}

void TFrmImagem::Imprimir() {
    // Prints the loaded picture, not the zoomed copy on screen.
    ImprimirImagem(m_original.toImage());
}
