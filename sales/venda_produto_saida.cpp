/*
 * A dialog that looks up product sales by description, customer and period and shows them in a
 * read-only grid. Typing in a text box, leaving a fully typed date box and showing the dialog all
 * lead to the same search, which reads the four boxes afresh. The rows reach the grid through the
 * data source attached in the constructor, so a search never touches the grid itself.
 */
#include "sales/venda_produto_saida.h"

#include "platform/base/convert_error.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/base/dialogs.h"
#include "sales/venda_produto_dados.h"

#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// "  /  /    " is an empty mask; a partly typed date is an error of the operator.
QDate vendaProdutoData(const QLineEdit& caixa) {
    const QString t = caixa.text();
    // The invalid QDate returned here means no limit: the search leaves that date condition out.
    if (QString(t).remove(u'/').trimmed().isEmpty())
        return {};
    // The mask checks digits only, so 31/02/2024 gets this far and is refused here.
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(t));
    return d;
}

} // namespace

TfrmVendaProdutoSaida::TfrmVendaProdutoSaida(TDBConnection& conexao, QWidget* parent)
    : QDialog(parent), m_dados(std::make_unique<talvex::sales::VendaProdutoDados>(conexao)) {
    setWindowTitle(QStringLiteral("Consulta Venda de Produto por Cliente"));
    edtProduto = new QLineEdit(this);
    edtCliente = new QLineEdit(this);
    edtDataInicial = new QLineEdit(this);
    edtDataFinal = new QLineEdit(this);
    for (QLineEdit* d : {edtDataInicial, edtDataFinal}) {
        d->setInputMask(QStringLiteral("99/99/9999"));
        d->installEventFilter(this);
    }
    grid = new TDBGrid(this);
    grid->SetReadOnly(true);
    grid->SetDataSource(&m_dados->Fonte());
    grid->Model()->SetColumns({{QStringLiteral("ITEMVEN_QTDE"), QStringLiteral("Qtde")},
                               {QStringLiteral("DESC_ITEM"), QStringLiteral("Descrição do Produto")},
                               {QStringLiteral("ITEMVEN_PRECO"), QStringLiteral("Preço Venda")},
                               {QStringLiteral("DATA"), QStringLiteral("Data Venda")},
                               {QStringLiteral("NOME_VENDEDOR"), QStringLiteral("Nome do Vendedor")},
                               {QStringLiteral("RAZAOSOC"), QStringLiteral("Nome do Cliente")}});
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Informe a Descrição do Produto: "), edtProduto);
    campos->addRow(QStringLiteral("Informe o Nome do Cliente:"), edtCliente);
    campos->addRow(QStringLiteral("Data inicial:"), edtDataInicial);
    campos->addRow(QStringLiteral("Data final:"), edtDataFinal);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(campos);
    tudo->addWidget(grid);
    // textEdited reports the operator's typing but not setText, so the upper-casing below does not
    // start the handler again.
    for (QLineEdit* e : {edtProduto, edtCliente})
        connect(e, &QLineEdit::textEdited, this, [this, e](const QString& t) {
            if (t != t.toUpper()) {
                // setText moves the cursor to the end, which would disturb typing in the middle of
                // a word.
                const int pos = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            }
            Pesquisar();
        });
}

TfrmVendaProdutoSaida::~TfrmVendaProdutoSaida() = default;

void TfrmVendaProdutoSaida::Pesquisar() {
    try {
        // Both dates are parsed as arguments, before the data class closes its query, so a bad
        // date leaves the open rows alone.
        m_dados->Pesquisar(edtProduto->text(), edtCliente->text(), vendaProdutoData(*edtDataInicial),
                           vendaProdutoData(*edtDataFinal));
    } catch (const ERUVeException& e) {
        // The list keeps its previous rows.
        MessageDlg(e.Message(), mtError, {mbOK});
    }
}

void TfrmVendaProdutoSaida::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each showing puts the sale's customer back over what was typed. Since setText does not fire
    // textEdited, the search is called explicitly.
    if (!ClienteDaVenda.isEmpty())
        edtCliente->setText(ClienteDaVenda.toUpper());
    Pesquisar();
}

bool TfrmVendaProdutoSaida::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == edtDataInicial || watched == edtDataFinal)) {
        auto* caixa = static_cast<QLineEdit*>(watched);
        // The mask wants all eight digits, so leaving an emptied or half-typed box starts no
        // search.
        if (caixa->hasAcceptableInput())
            Pesquisar();
    }
    // The event is only observed; the box still has to handle its own loss of focus.
    return QDialog::eventFilter(watched, event);
}
