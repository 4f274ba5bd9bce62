// The items grid of "Entradas": its columns, the "AC" and "EB" marks and its keys.
#include "commerce/purchases/frm_compra.h"

#include "platform/base/dialogs.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

// Both field names serve to define the columns in montarGradeItens and to recognise them in paint,
// ItensClick and teclaGradeItens, so a change here carries through to all four.
const QString kAC = QStringLiteral("ATUALIZA_CUSTO");
const QString kEB = QStringLiteral("ESTOQUE_BALANCO");

// An index outside the list, such as the -1 of an invalid QModelIndex, gives an empty name that
// equals neither mark, so callers need no check of their own.
QString colunaDe(const TDBGrid* grade, int coluna) {
    const QList<TDBGridColumn> c = grade->Model()->Columns();
    return coluna >= 0 && coluna < c.size() ? c[coluna].FieldName : QString();
}

// The flag columns are drawn as check marks, not as the words of the stored value.
class MarcaDelegate : public QStyledItemDelegate {
public:
    MarcaDelegate(TDBGrid* grade) : QStyledItemDelegate(grade), m_grade(grade) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& i) const override {
        const QString coluna = colunaDe(m_grade, i.column());
        if (coluna != kAC && coluna != kEB) {
            QStyledItemDelegate::paint(p, opcao, i);
            return;
        }
        // The cell is drawn in two passes: the style's normal item without its text, which keeps
        // background and selection, then the box on top. initStyleOption fills in the text, so the
        // clearing has to come after it.
        QStyleOptionViewItem fundo = opcao;
        initStyleOption(&fundo, i);
        fundo.text.clear();
        QStyle* estilo = opcao.widget ? opcao.widget->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &fundo, p, opcao.widget);
        QStyleOptionButton marca;
        const int lado = estilo->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, opcao.widget);
        // Half the side is taken off the centre to find the top left corner: for a side of 13, 13
        // / 2 is 6, so the box starts 6 pixels left of and above the centre.
        marca.rect = QRect(opcao.rect.center() - QPoint(lado / 2, lado / 2), QSize(lado, lado));
        // Comparing lower-case text covers both a boolean, which reads "true", and an integer 1.
        // Any other value, an empty cell included, is drawn unmarked.
        const QString texto = i.data(Qt::EditRole).toString().toLower();
        const bool marcado = texto == QLatin1String("true") || texto == QLatin1String("1");
        marca.state = QStyle::State_Enabled | (marcado ? QStyle::State_On : QStyle::State_Off);
        estilo->drawPrimitive(QStyle::PE_IndicatorCheckBox, &marca, p, opcao.widget);
    }

private:
    TDBGrid* m_grade;
};

} // namespace

// refForn changes only the field behind "Cód. Prod."; its title and place stay. Column order
// matters, because Enter and a flipped mark both step to the next column.
void Tfrmcompra::montarGradeItens(bool refForn) {
    grdItens->Model()->SetColumns({
        {QStringLiteral("ITEMCOM_QTDE"), QStringLiteral("Qtde"), 6},
        {QStringLiteral("UNIDADE"), QStringLiteral("Un."), 4},
        {refForn ? QStringLiteral("REF_CODFORN") : QStringLiteral("CODPROD"), QStringLiteral("Cód. Prod."),
         10},
        {QStringLiteral("DESC_ITEM"), QStringLiteral("Descrição do Produto"), 32},
        {QStringLiteral("ITEMCOM_PRECO"), QStringLiteral("Valor Unitário"), 15},
        {QStringLiteral("somatotal"), QStringLiteral("Valor Total"), 11},
        {QStringLiteral("VALOR_VENDA"), QStringLiteral("Valor Venda"), 12},
        {QStringLiteral("PERCENT_ICMS_ST_CONVERSAO"), QStringLiteral("Tabela ST %"), 12},
        {QStringLiteral("PERCENTIPI"), QStringLiteral("IPI %"), 6},
        {kAC, QStringLiteral("AC"), 3},
        {QStringLiteral("CUSTO_MEDIO"), QStringLiteral("Custo Médio"), 12},
        {QStringLiteral("ValorIPI"), QStringLiteral("Valor IPI"), 9},
        {QStringLiteral("PERCENTICMS"), QStringLiteral("ICMS %"), 7},
        {QStringLiteral("ValorICMS"), QStringLiteral("Valor ICMS"), 11},
        {QStringLiteral("CODORCIMP"), QStringLiteral("Nº Pedido Compra"), 17},
        {QStringLiteral("NUMCFOP"), QStringLiteral("CFOP"), 5},
        {QStringLiteral("SIT_TRIB"), QStringLiteral("CST"), 4},
        {QStringLiteral("NCM"), QStringLiteral("NCM"), 9},
        {kEB, QStringLiteral("EB"), 3},
    });
    grdItens->setItemDelegate(new MarcaDelegate(grdItens));
    grdItens->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdItens->installEventFilter(this);
    // A second call on the same grid would connect this again, and one click would then flip the
    // mark twice.
    connect(grdItens, &QAbstractItemView::clicked, this, &Tfrmcompra::ItensClick);
}

void Tfrmcompra::ItensClick(const QModelIndex& celula) {
    const QString coluna = colunaDe(grdItens, celula.column());
    // Marks change only while the purchase is being edited; a click on another column does
    // nothing.
    if (!m_dados->Editando() || (coluna != kAC && coluna != kEB))
        return;
    // Stays false if AlternarMarca returns false or throws, and then the current cell does not
    // move.
    bool virou = false;
    protegido([&] { virou = m_dados->AlternarMarca(coluna); });
    mostrarTotais();
    if (virou) {
        // Records are counted from 1 and grid rows from 0: record 3 is row 2, and a record number
        // of 0 is held at row 0 by std::max below.
        const int linha = m_dados->ZTItemCompra().RecNo() - 1;
        // From "AC", column 9, the cursor goes to "Custo Médio", column 10. "EB" is the last
        // column, so the index is invalid and the cursor stays.
        const QModelIndex seguinte = grdItens->model()->index(std::max(linha, 0), celula.column() + 1);
        if (seguinte.isValid())
            grdItens->setCurrentIndex(seguinte);
    }
}

// True means the key was used up here, false leaves it to the caller.
bool Tfrmcompra::teclaGradeItens(QKeyEvent* tecla) {
    const QModelIndex atual = grdItens->currentIndex();
    switch (tecla->key()) {
    case Qt::Key_End:
        // The item is done: it is posted and the entry moves on to the discount.
        protegido([&] { m_dados->PostarItem(); });
        mostrarTotais();
        if (atual.isValid())
            grdItens->setCurrentIndex(grdItens->model()->index(atual.row(), 0));
        edtDescValor->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter moves like Tab, from cell to cell.
        if (atual.isValid() && atual.column() + 1 < grdItens->model()->columnCount())
            grdItens->setCurrentIndex(grdItens->model()->index(atual.row(), atual.column() + 1));
        // With no current cell, or on the last column, Enter moves nothing but is still used up.
        return true;
    case Qt::Key_Space:
        if (const QString c = colunaDe(grdItens, atual.column()); c == kAC || c == kEB) {
            // Space takes the same path as a click, so the editing check and the step to the next
            // cell apply to it too.
            ItensClick(atual);
            return true;
        }
        return false;
    default:
        return false;
    }
}
