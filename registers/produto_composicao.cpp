/*
 * Keeps the composition lines of the product on screen, and the sub-lines of one chosen line, on
 * the register's session. A stored line is changed through the DAO while its list only carries an
 * edit flag, whereas a new line is appended to the list itself, given its keys and posted on
 * saving. AbrirLinhas has to come before EscolherLinha, since it clears the choice on which the
 * sub-list depends. Posting and deleting commit at once, and a database error there is rolled back
 * and raised again as ERegistroProduto.
 */
#include "registers/produto_composicao.h"

#include "platform/base/format_settings.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/dao_produto.h"
#include "registers/produto_dados.h"

#include <QDateTime>

namespace talvex::registers {

namespace {

QString pcS(const char* texto) {
    return QString::fromUtf8(texto);
}

// A quantity or value typed in an edit field, in the operator's notation; anything else is refused.
double pcNumero(const QString& texto, const char* rotulo) {
    // The 0 only initialises v: a text that does not convert raises with its label, so a mistyped
    // quantity is not saved as zero.
    double v = 0;
    if (!TryStrToFloat(texto.trimmed(), v, TFormatSettings::Brazil()))
        throw ERegistroProduto(
            QStringLiteral("%1 '%2' não é um número válido.").arg(pcS(rotulo), texto.trimmed()), true);
    return v;
}

bool pcEditando(const TDataSet& d) {
    return d.State() == TDataSetState::dsEdit || d.State() == TDataSetState::dsInsert;
}

// A quantity of 2.5 at an average cost of 4.00 gives 10.00; with either of them null the total is
// left unset.
void pcTotalCusto(TDataSet& d) {
    const TField& qtde = d.FieldByName(QStringLiteral("QTDE_UNIT"));
    const TField& custo = d.FieldByName(QStringLiteral("VALOR_CUSTO_MEDIO"));
    if (!qtde.IsNull() && !custo.IsNull())
        d.FieldByName(QStringLiteral("vTotalCusto")).SetAsFloat(qtde.AsFloat() * custo.AsFloat());
}

// The lines with their component's unit, description and average cost; only the line's own columns are
// written back.
const char* const kColunasLinha = R"(pc.*, p."UNIDADE", p."DESCRICAO", p."VALOR_CUSTO_MEDIO")";

} // namespace

ComposicaoDados::ComposicaoDados(ProdutoDados& dados) : m_dados(dados) {
    iController& c = *dados.FController;
    FQProdutoComp = c.Entidades()->QuerySQL(c.TipoConexao(), c.Conexao());
    FQProdutoSubComp = c.Entidades()->QuerySQL(c.TipoConexao(), c.Conexao());
    FQProdutoComboBoxComp = c.Entidades()->QuerySQL(c.TipoConexao(), c.Conexao());
    DSProdutoComposicao = std::make_unique<TDataSource>(FQProdutoComp->GetQuery());
    DSProdutoSubComposicao = std::make_unique<TDataSource>(FQProdutoSubComp->GetQuery());
    DSComboBoxComp = std::make_unique<TDataSource>(FQProdutoComboBoxComp->GetQuery());
    for (TDBQuery* q : {&Composicao(), &SubComposicao()}) {
        q->AddCalculatedField(QStringLiteral("vTotalCusto"), TFieldType::ftFloat).DisplayFormat =
            QStringLiteral("0.00##");
        q->OnCalcFields = pcTotalCusto;
    }
    // The select joins each line with its component, so the table and key that receive the changes
    // are named here.
    Composicao().UpdateTable = QStringLiteral("CADPROD_COMP");
    Composicao().KeyFields = QStringLiteral("CODPROD_COMP");
    SubComposicao().UpdateTable = QStringLiteral("CADPROD_COMP_SUB");
    SubComposicao().KeyFields = QStringLiteral("CODPROD_COMP_SUB");
}

ComposicaoDados::~ComposicaoDados() = default;

TDBQuery& ComposicaoDados::Composicao() const {
    return *FQProdutoComp->GetQuery();
}

TDBQuery& ComposicaoDados::SubComposicao() const {
    return *FQProdutoSubComp->GetQuery();
}

TDBQuery& ComposicaoDados::Linhas() const {
    return *FQProdutoComboBoxComp->GetQuery();
}

// Each quantity becomes a Currency before it is added, so three rows of 0.33333 give 0.9999. Null
// quantities are passed over and a closed list totals zero.
Currency ComposicaoDados::TotalQtde(const TDataSet& lista) {
    Currency total;
    if (!lista.Active())
        return total;
    for (int row = 0; row < lista.RecordCount(); ++row) {
        const QVariant v = lista.ValueAt(row, QStringLiteral("QTDE_UNIT"));
        if (!v.isNull())
            total += Currency(v.toDouble());
    }
    return total;
}

// Gives -1 when there is no saved product: the register is closed or empty, or its record is still
// being inserted. A product in edit state still gives its code.
int ComposicaoDados::produtoAtual() const {
    const TDBQuery& p = m_dados.Produto();
    if (!p.Active() || p.IsEmpty() || p.State() == TDataSetState::dsInsert)
        return -1;
    return p.FieldByName(QStringLiteral("CODPROD")).AsInteger();
}

// The query is opened even when produtoAtual gives -1, so the lines of the product shown before do
// not stay on screen.
void ComposicaoDados::AbrirComposicao() {
    EditandoComposicao = false;
    m_dados.AbrirConsulta(
        *FQProdutoComp, DSProdutoComposicao.get(), QStringLiteral(R"("CADPROD_COMP" as pc, "CADPROD" as p)"),
        pcS(kColunasLinha),
        QStringLiteral(R"(pc."CODPROD_ACAB" = :codprod and pc."CODPROD_SUPR" = p."CODPROD")"),
        QStringLiteral(R"(p."DESCRICAO", pc."CODPROD_COMP")"), {{QStringLiteral("codprod"), produtoAtual()}});
}

void ComposicaoDados::AdicionarComposicao() {
    const int produto = produtoAtual();
    if (produto < 0)
        throw ERegistroProduto(pcS("Salve o produto antes de montar a sua composição."), true);
    EditandoComposicao = false;
    TDBQuery& c = Composicao();
    if (!c.Active())
        AbrirComposicao();
    // A last item number of 3 gives 4. The component, CODPROD_SUPR, is left for the operator to
    // choose, and postarNova refuses the line until it is filled.
    const int item = m_dados.produtoDAO->RecuperarUltimoNumeroItemComposicao(produto) + 1;
    c.Append();
    c.FieldByName(QStringLiteral("N_ITEM")).SetAsInteger(item);
    c.FieldByName(QStringLiteral("CODPROD_ACAB")).SetAsInteger(produto);
    c.FieldByName(QStringLiteral("OPERADOR")).SetAsString(m_dados.Usuario());
    c.FieldByName(QStringLiteral("DATA_OPERADOR")).SetAsDateTime(QDateTime::currentDateTime());
}

// Sets only the flag: the dataset does not enter its own edit state, and SalvarComposicao writes
// the edit fields through the DAO.
void ComposicaoDados::AlterarComposicao() {
    if (Composicao().Active() && !Composicao().IsEmpty() && !pcEditando(Composicao()))
        EditandoComposicao = true;
}

// Posts and commits the line being inserted, and does nothing in another state. campoProduto names
// the component's column, which differs between the two lists.
void ComposicaoDados::postarNova(TDBQuery& lista, const char* campoProduto) {
    if (lista.State() != TDataSetState::dsInsert)
        return;
    // Brings what is still pending in the bound controls into the fields, so the null check below
    // sees the last choice.
    lista.UpdateRecord();
    if (lista.FieldByName(QString::fromLatin1(campoProduto)).IsNull())
        throw ERegistroProduto(pcS("Escolha o produto da linha antes de salvar."), true);
    TDBConnection& c = m_dados.Conexao();
    try {
        lista.Post();
        c.Commit();
    } catch (const ERUVeException& e) {
        // The failed transaction is ended before the error is passed on; otherwise PostgreSQL
        // would refuse the next statements of this session, which the product register shares.
        if (c.InTransaction())
            c.Rollback();
        throw ERegistroProduto(pcS("Erro ao salvar: ") + e.Message(), false);
    }
}

void ComposicaoDados::SalvarComposicao(const QString& quantidade, const QString& valorVenda) {
    TDBQuery& c = Composicao();
    if (EditandoComposicao) {
        // Both texts are converted before the DAO is called, so a bad sale value does not leave a
        // new quantity behind. The raise also leaves edit mode on, and the operator can correct
        // the text.
        const double qtde = pcNumero(quantidade, "Quantidade");
        const double valor = pcNumero(valorVenda, "Valor de venda");
        // The key is read before Refresh rereads the rows, and Locate then returns to the same
        // line.
        const int codigo = c.FieldByName(QStringLiteral("CODPROD_COMP")).AsInteger();
        m_dados.produtoDAO->AtualizarQuantidadeValorVendaComposicao(codigo, qtde, valor);
        c.Refresh();
        c.Locate(QStringLiteral("CODPROD_COMP"), codigo);
        EditandoComposicao = false;
        return;
    }
    if (c.Active() && c.State() == TDataSetState::dsInsert) {
        // Quantity and value typed in the list's cells; a cell left as typed text is refused by the field.
        postarNova(c, "CODPROD_SUPR");
        c.Refresh();
    }
}

void ComposicaoDados::CancelarComposicao() {
    EditandoComposicao = false;
    if (Composicao().Active() && pcEditando(Composicao()))
        Composicao().Cancel();
}

void ComposicaoDados::excluir(TDBQuery& lista) {
    if (!lista.Active() || lista.IsEmpty())
        return;
    TDBConnection& c = m_dados.Conexao();
    try {
        if (pcEditando(lista))
            lista.Cancel();
        lista.Delete();
        c.Commit();
    } catch (const ERUVeException& e) {
        if (c.InTransaction())
            c.Rollback();
        // Reread after the rollback, so the list shows the line that the database kept.
        lista.Refresh();
        throw ERegistroProduto(pcS("Erro ao excluir: ") + e.Message(), false);
    }
}

void ComposicaoDados::ExcluirComposicao() {
    EditandoComposicao = false;
    excluir(Composicao());
}

// Fills the chooser with the lines of the current product and drops the earlier choice with its
// sub-list, since they may belong to another product.
void ComposicaoDados::AbrirLinhas() {
    EditandoSubComposicao = false;
    m_dados.AbrirConsulta(
        *FQProdutoComboBoxComp, DSComboBoxComp.get(),
        QStringLiteral(R"("CADPROD_COMP" as pc, "CADPROD" as p)"),
        QStringLiteral(R"(pc."CODPROD_COMP", p."DESCRICAO")"),
        QStringLiteral(R"(pc."CODPROD_ACAB" = :codprod and pc."CODPROD_SUPR" = p."CODPROD")"),
        QStringLiteral(R"(p."DESCRICAO", pc."CODPROD_COMP")"), {{QStringLiteral("codprod"), produtoAtual()}});
    LinhaEscolhida = 0;
    SubComposicao().Close();
}

// Ignored while a sub-line is edited or inserted, because reopening the list would replace the
// record the typed values are meant for.
void ComposicaoDados::EscolherLinha(int codComposicao) {
    if (codComposicao <= 0 || EditandoSubComposicao || pcEditando(SubComposicao()))
        return;
    LinhaEscolhida = codComposicao;
    // In CADPROD_COMP_SUB the column CODPROD_SUPR holds the CODPROD_COMP of the parent line, not a
    // product code; the component's product code is in CODPROD_ACAB_SUB.
    m_dados.AbrirConsulta(
        *FQProdutoSubComp, DSProdutoSubComposicao.get(),
        QStringLiteral(R"("CADPROD_COMP_SUB" as pc, "CADPROD" as p)"), pcS(kColunasLinha),
        QStringLiteral(R"(pc."CODPROD_SUPR" = :linha and pc."CODPROD_ACAB_SUB" = p."CODPROD")"),
        QStringLiteral(R"(p."DESCRICAO", pc."CODPROD_COMP_SUB")"),
        {{QStringLiteral("linha"), codComposicao}});
}

void ComposicaoDados::AdicionarSubComposicao() {
    const int produto = produtoAtual();
    if (produto < 0 || LinhaEscolhida <= 0)
        throw ERegistroProduto(pcS("Escolha a linha da composição em \"Composição:\"."), true);
    // Cleared before the call to EscolherLinha below, which returns without opening the list while
    // this flag is set.
    EditandoSubComposicao = false;
    TDBQuery& s = SubComposicao();
    if (!s.Active())
        EscolherLinha(LinhaEscolhida);
    const int item = m_dados.produtoDAO->RecuperarUltimoNumeroItemSubComposicao(LinhaEscolhida) + 1;
    s.Append();
    s.FieldByName(QStringLiteral("N_ITEM")).SetAsInteger(item);
    s.FieldByName(QStringLiteral("CODPROD_ACAB")).SetAsInteger(produto);
    // The same value EscolherLinha filters on; without it the refreshed list would not show the
    // new sub-line.
    s.FieldByName(QStringLiteral("CODPROD_SUPR")).SetAsInteger(LinhaEscolhida);
    s.FieldByName(QStringLiteral("OPERADOR")).SetAsString(m_dados.Usuario());
    s.FieldByName(QStringLiteral("DATA_OPERADOR")).SetAsDateTime(QDateTime::currentDateTime());
}

void ComposicaoDados::AlterarSubComposicao() {
    if (SubComposicao().Active() && !SubComposicao().IsEmpty() && !pcEditando(SubComposicao()))
        EditandoSubComposicao = true;
}

// Takes the same two paths as SalvarComposicao, but an edited sub-line has only its quantity to
// change.
void ComposicaoDados::SalvarSubComposicao(const QString& quantidade) {
    TDBQuery& s = SubComposicao();
    if (EditandoSubComposicao) {
        const double qtde = pcNumero(quantidade, "Quantidade");
        const int codigo = s.FieldByName(QStringLiteral("CODPROD_COMP_SUB")).AsInteger();
        m_dados.produtoDAO->AtualizarQuantidadeSubComposicao(codigo, qtde);
        s.Refresh();
        s.Locate(QStringLiteral("CODPROD_COMP_SUB"), codigo);
        EditandoSubComposicao = false;
        return;
    }
    if (s.Active() && s.State() == TDataSetState::dsInsert) {
        postarNova(s, "CODPROD_ACAB_SUB");
        s.Refresh();
    }
}

// LinhaEscolhida is kept, so another sub-line can be added to the same line afterwards.
void ComposicaoDados::CancelarSubComposicao() {
    EditandoSubComposicao = false;
    if (SubComposicao().Active() && pcEditando(SubComposicao()))
        SubComposicao().Cancel();
}

void ComposicaoDados::ExcluirSubComposicao() {
    EditandoSubComposicao = false;
    excluir(SubComposicao());
}

} // namespace talvex::registers
