/*
 * Works out sale prices, costs and margins of a product and applies bulk price changes to many.
 * The handlers that run when a field is left change only the pending row of ProdutoDados, and do
 * nothing unless it is in edit or insert; saving it is left to ProdutoDados. CalcularCampos fills
 * the derived columns row by row, and AbaixoDoMinimo compares prices with one of them. The bulk
 * tools work the other way round: they refuse to run during an edit, write straight to "CADPROD"
 * through emLote in one transaction, and then reload the list. Config.LayoutPreco decides which
 * columns and rules apply.
 */
#include "registers/produto_precos.h"

#include "platform/base/convert_error.h"
#include "platform/base/currency.h"
#include "platform/base/dialogs.h"
#include "platform/base/format_settings.h"
#include "platform/base/rounding.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/dao_produto.h"
#include "registers/produto_dados.h"

#include <QDateTime>
#include <QRegularExpression>

namespace talvex::registers {

namespace {

QString ppS(const char* texto) {
    return QString::fromUtf8(texto);
}

TField& ppCampo(const TDataSet& d, const char* nome) {
    return d.FieldByName(QString::fromLatin1(nome));
}

// A money column as currency; null counts as zero.
Currency ppMoeda(const TDataSet& d, const char* nome) {
    // A column the dataset lacks also counts as zero, so the calculations can name columns that
    // only some layouts or queries carry.
    const TField* f = d.FindField(QString::fromLatin1(nome));
    return f && !f->IsNull() ? Currency(f->AsFloat()) : Currency();
}

double ppNumero(const TDataSet& d, const char* nome) {
    const TField* f = d.FindField(QString::fromLatin1(nome));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// Passing through Currency stores the amount as money with four decimals, instead of the full tail
// of the long double calculation.
void ppGravarMoeda(TDataSet& d, const char* nome, long double valor) {
    ppCampo(d, nome).SetAsFloat(Currency(valor).toDouble());
}

double ppCentavos(long double valor) {
    // Ties go to the even cent: 0.125 becomes 0.12 and 0.375 becomes 0.38.
    return RoundHalfEven(valor, 2);
}

// A percentage of a bulk tool: empty is 0; anything else must be a number in the operator's notation.
double ppPercentual(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    double v = 0;
    // The Brazilian format is fixed here, so "2,5" is two and a half whatever the locale of the
    // machine.
    if (!TryStrToFloat(t, v, TFormatSettings::Brazil()))
        throw ERegistroProduto(QStringLiteral("'%1' não é um percentual válido.").arg(t), true);
    return v;
}

// A sale price of the average cost, or of the cost without one, plus a margin above 0.
void ppSobreOCusto(TDataSet& p, const char* preco, double margem) {
    // Without a margin the price typed by the operator stays, and a cost of zero leaves it alone
    // too. With an average cost of 80 and a margin of 25 the price becomes 100.
    if (margem <= 0)
        return;
    const Currency base =
        ppMoeda(p, "VALOR_CUSTO_MEDIO") > Currency() ? ppMoeda(p, "VALOR_CUSTO_MEDIO") : ppMoeda(p, "VALOR");
    if (base > Currency())
        ppGravarMoeda(p, preco, base.toLongDouble() * (1 + (long double)margem / 100));
}

// A price grown by a bound percentage, kept as a four-decimal amount.
QString ppFator(const QString& coluna, const QString& marca) {
    // Builds SQL for one column: 10 with a bound 12.5 becomes 11.25, and a null price stays null.
    // The cast to numeric is needed because PostgreSQL rounds to a number of decimals only for
    // that type. The column name is joined into the text, so callers must pass known names, never
    // typed text.
    return QStringLiteral(R"(round(CAST("%1" * (1 + CAST(:%2 AS float8) / 100) AS numeric), 4))")
        .arg(coluna, marca);
}

} // namespace

// Keeps a reference to the ProdutoDados, which must therefore outlive this object.
PrecosProduto::PrecosProduto(ProdutoDados& dados) : m_dados(dados) {}

bool PrecosProduto::editando() const {
    return m_dados.Editando();
}

bool PrecosProduto::confirmar(const QString& texto, const QString& titulo) const {
    // The title chooses the dialog. Any answer other than yes counts as a refusal in both.
    if (titulo.isEmpty())
        return MessageDlg(texto, mtConfirmation, mbYesNo, 0) == mrYes;
    return ApplicationMessageBox(texto, titulo, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

double PrecosProduto::parametro(const QString& coluna) const {
    TDBQuery& p = m_dados.ParamNF();
    // A closed or empty parameter list, a missing column and a null all give 0, so a percentage
    // that is not set up drops out of the sums.
    if (!p.Active() || p.IsEmpty())
        return 0;
    const TField* f = p.FindField(coluna);
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

void PrecosProduto::CalcularValorPrazo() {
    if (!editando())
        return;
    TDataSet& p = m_dados.Produto();
    // The question is asked only when the cash price derives from the term price, where a new
    // VALORFV also feeds CalcularValorVista. Otherwise the term price follows PERCENT_LUCRO_MIN
    // without asking.
    if (m_dados.Config.PrecoVistaDescontoPrazo && !confirmar(ppS("Deseja atualizar Valor Prazo?")))
        return;
    ppSobreOCusto(p, "VALORFV", ppNumero(p, "PERCENT_LUCRO_MIN"));
}

void PrecosProduto::CalcularValorVista() {
    if (!editando())
        return;
    TDataSet& p = m_dados.Produto();
    const double margem = ppNumero(p, "PERCENT_LUCRO_MAX");
    // Here PERCENT_LUCRO_MAX is a discount and not a markup: a term price of 200 with 10 gives a
    // cash price of 180. The return keeps the cost-based rule below from overwriting it, also when
    // the operator says no.
    if (m_dados.Config.PrecoVistaDescontoPrazo) {
        // The cash price is the term price less the cash margin.
        const Currency prazo = ppMoeda(p, "VALORFV");
        if (prazo > Currency() && margem > 0 && confirmar(ppS("Deseja atualizar Valor Vista?")))
            ppGravarMoeda(p, "VALORF", prazo.toLongDouble() * (1 - (long double)margem / 100));
        return;
    }
    ppSobreOCusto(p, "VALORF", margem);
}

void PrecosProduto::SairMargem() {
    // The term price goes first because, under PrecoVistaDescontoPrazo, the cash price is
    // calculated from it; the other order would use the old value.
    CalcularValorPrazo();
    CalcularValorVista();
}

void PrecosProduto::SairValorVista() {
    // The inverse of the cost-based cash price: 125 over an average cost of 100 gives a margin of
    // 25. It is skipped under PrecoVistaDescontoPrazo, where the same column holds a discount off
    // the term price.
    if (!editando() || m_dados.Config.PrecoVistaDescontoPrazo)
        return;
    TDataSet& p = m_dados.Produto();
    const Currency vista = ppMoeda(p, "VALORF");
    const Currency medio = ppMoeda(p, "VALOR_CUSTO_MEDIO");
    // Both amounts must be above 0, which also rules out a division by zero. Unlike ppSobreOCusto,
    // there is no fallback to VALOR when the average cost is missing.
    if (vista > Currency() && medio > Currency())
        ppCampo(p, "PERCENT_LUCRO_MAX")
            .SetAsFloat(RoundHalfEven((vista.toLongDouble() / medio.toLongDouble() - 1) * 100, 4));
}

void PrecosProduto::SairIPIouST() {
    if (!editando())
        return;
    TDataSet& p = m_dados.Produto();
    const long double valor = ppMoeda(p, "VALOR").toLongDouble();
    // Both percentages apply to VALOR itself and not to each other: 100 with 10 and 5 gives 115.
    const auto custo = [&] {
        return valor + valor * (long double)ppNumero(p, "ALIQIPI") / 100 +
               valor * (long double)ppNumero(p, "ICMS_ST_CONVERSAO") / 100;
    };
    // The average cost changes only with the operator's consent, and null percentages are then
    // stored as 0. VALOR_CUSTO_REAL is rewritten below whatever the answer.
    if (valor > 0 && confirmar(ppS("Deseja atualizar Valor Custo Médio?"))) {
        for (const char* nome : {"ALIQIPI", "ICMS_ST_CONVERSAO"})
            if (ppCampo(p, nome).IsNull())
                ppCampo(p, nome).SetAsFloat(0);
        ppGravarMoeda(p, "VALOR_CUSTO_MEDIO", custo());
    }
    ppGravarMoeda(p, "VALOR_CUSTO_REAL", custo());
}

void PrecosProduto::SairCustoCaixa() {
    if (!editando())
        return;
    TDataSet& p = m_dados.Produto();
    const int fator = p.FieldByName(QStringLiteral("FATOR_MULTI")).AsInteger();
    // Spreads the case cost over its units: 120 with a FATOR_MULTI of 12 gives 10. vCustoCxImp is
    // a derived column that CalcularCampos fills under lppCustoCaixa only, so this step belongs to
    // that layout.
    if (fator > 0)
        ppGravarMoeda(p, "VALOR_CUSTO_MEDIO", ppMoeda(p, "vCustoCxImp").toLongDouble() / fator);
}

void PrecosProduto::PrecosDoGrupo(bool doCodigo, const QString& codigoDigitado) {
    if (!editando() || m_dados.Config.LayoutPreco != TLayoutPrecoProduto::lppCustoCaixa)
        return;
    // When the call comes from the typed group code, an empty code means no group was chosen, so
    // nothing is asked.
    if (doCodigo && codigoDigitado.trimmed().isEmpty())
        return;
    TDataSet& p = m_dados.Produto();
    const QVariant codigo = p.FieldByName(QStringLiteral("CODGRUPO")).Value();
    if (!confirmar(ppS("Atualizar valores de venda de acordo com o grupo selecionado?"), ppS("Atenção")))
        return;
    TDBQuery& grupos = m_dados.Grupos();
    // Locate moves the cursor of the group list to the product's group, and the copies below read
    // from that row. A group that is not found leaves the prices as they were.
    if (!grupos.Active() || !grupos.Locate(QStringLiteral("CODGRUPO"), codigo))
        return;
    // Values are copied as they are, so a null price in the group clears the product's. The term
    // price comes from a column with another name, VALOR_FINAL.
    for (const char* nome : {"VALORF", "VALORF2", "VALORF3", "VALORF4", "VALORF5", "VALORF6"})
        ppCampo(p, nome).SetValue(ppCampo(grupos, nome).Value());
    ppCampo(p, "VALORFV").SetValue(ppCampo(grupos, "VALOR_FINAL").Value());
}

void PrecosProduto::CalcularCampos(TDataSet& p) {
    // A stored price outside the money range (left by another program) leaves the row's derived
    // columns empty instead of failing the whole list or showing a wrapped amount.
    try {
        const long double vista = ppMoeda(p, "VALORF").toLongDouble();
        // The two percentages multiply each other: iva 40 and ivast 18 give 1 + 0.40 * 0.18 =
        // 1.072. A VALORF of 107.20 then gives vSemST 100.00 and vDiferencaST 7.20. With either at
        // zero the factor is 1 and vSemST equals the price in cents.
        const long double fator = 1 + (long double)ppNumero(p, "iva") / 100 * ppNumero(p, "ivast") / 100;
        const double semST = ppCentavos(Currency(vista / fator).toLongDouble());
        ppCampo(p, "vSemST").SetAsFloat(semST);
        if (semST > 0)
            ppCampo(p, "vDiferencaST").SetAsFloat(ppCentavos(vista - (long double)semST));
        const double embalagem = ppNumero(p, "QTDE_EMBALAGEM");
        // A price of 30 with 12 in the package gives 2.50. No package quantity leaves the column
        // unset and avoids dividing by zero.
        if (embalagem > 0)
            ppCampo(p, "vUnidade").SetAsFloat(ppCentavos(Currency(vista / embalagem).toLongDouble()));
        // The columns from here on are filled only under lppCustoCaixa.
        if (m_dados.Config.LayoutPreco != TLayoutPrecoProduto::lppCustoCaixa)
            return;
        const long double custo = ppMoeda(p, "VALOR").toLongDouble();
        ppGravarMoeda(p, "CustoIPI", custo * (1 + (long double)ppNumero(p, "ALIQIPI") / 100));
        const int fatorMulti = p.FieldByName(QStringLiteral("FATOR_MULTI")).AsInteger();
        if (fatorMulti > 0)
            ppGravarMoeda(p, "vCustoUn", custo / fatorMulti);
        // The percentages are added up and applied once to the cost, not compounded: a cost of 100
        // with a sum of 20 gives 120. Those of the product's own row and those from parametro
        // count alike, and an absent one adds 0.
        const long double impostos = (long double)ppNumero(p, "pPIS") + ppNumero(p, "ALIQICMS") +
                                     ppNumero(p, "pCOFINS") + ppNumero(p, "pCSLL") + ppNumero(p, "pIRPJ") +
                                     parametro(QStringLiteral("P_OPERACIONAL")) +
                                     parametro(QStringLiteral("P_COMISSAO"));
        ppGravarMoeda(p, "vCustoCxImp", custo * (1 + impostos / 100));
        // In this layout PERCENT_LUCRO_MIN is an amount added after the margin, not a percentage:
        // an average cost of 10, a PERCENT_LUCRO_MAX of 20 and a PERCENT_LUCRO_MIN of 1.50 give
        // 13.50.
        ppGravarMoeda(p, "vMinimoVenda",
                      ppMoeda(p, "VALOR_CUSTO_MEDIO").toLongDouble() *
                              (1 + (long double)ppNumero(p, "PERCENT_LUCRO_MAX") / 100) +
                          ppNumero(p, "PERCENT_LUCRO_MIN"));
    } catch (const EConvertError&) {
    }
}

bool PrecosProduto::AbaixoDoMinimo(const TDataSet& p, const QString& nome) const {
    if (m_dados.Config.LayoutPreco != TLayoutPrecoProduto::lppCustoCaixa || !p.Active() || p.IsEmpty())
        return false;
    const Currency valor = ppMoeda(p, nome.toLatin1().constData());
    // A price equal to the minimum is flagged as well, while a price of zero counts as not set and
    // is not.
    return valor > Currency() && valor <= ppMoeda(p, "vMinimoVenda");
}

void PrecosProduto::FormatarColunas() {
    TDataSet& p = m_dados.Produto();
    const QString real = QStringLiteral("R$ #,##0.00");
    // Columns the current query lacks are skipped, so one list of names serves every layout.
    const auto formato = [&](const QString& nome, const QString& f) {
        if (TField* c = p.FindField(nome))
            c->DisplayFormat = f;
    };
    for (const char* nome : {"VALOR", "VALORF", "VALORFV", "VALOR_PROMOCAO", "VALOR_CUSTO_MEDIO",
                             "VALOR_CUSTO_REAL", "VALOR_CONS_P", "FATOR_PMPF"})
        formato(QString::fromLatin1(nome), real);
    switch (m_dados.Config.LayoutPreco) {
    case TLayoutPrecoProduto::lppPorUF:
        for (const QString& uf : estadosComColunas()) {
            formato(ColunaVista(uf), real);
            formato(ColunaPrazo(uf), real);
        }
        formato(QStringLiteral("VALOR_CONS"), real);
        break;
    case TLayoutPrecoProduto::lppCustoCaixa:
        // Shown as money because CalcularCampos adds it as an amount in this layout, while
        // PERCENT_LUCRO_MAX remains a plain percentage.
        formato(QStringLiteral("PERCENT_LUCRO_MIN"), real);
        formato(QStringLiteral("PERCENT_LUCRO_MAX"), QStringLiteral("0.00"));
        for (const char* nome : {"VALORF2", "VALORF3", "VALORF4", "VALORF5", "VALORF6"})
            formato(QString::fromLatin1(nome), real);
        break;
    case TLayoutPrecoProduto::lppPadrao:
        break;
    }
}

QString PrecosProduto::ColunaVista(const QString& uf) {
    // The home state uses the unsuffixed column, any other its own "VALORF_" plus the state. The
    // result goes into SQL text, so the state must already be checked, as AplicarPercentualUF
    // does.
    return uf == QLatin1String(kEstadoSede) ? QStringLiteral("VALORF") : QStringLiteral("VALORF_") + uf;
}

QString PrecosProduto::ColunaPrazo(const QString& uf) {
    return uf == QLatin1String(kEstadoSede) ? QStringLiteral("VALORFV") : QStringLiteral("VALORFV_") + uf;
}

bool PrecosProduto::AplicarPercentualUF(const PercentuaisUF& v, const QList<int>& codigos) {
    // The state names columns: only the 27 states may, checked before anything else.
    const QString uf = v.UF.trimmed().toUpper();
    if (!EstadosProduto().contains(uf))
        throw ERegistroProduto(ppS("Selecione em \"UF:\" um dos 27 estados para aplicar o percentual."),
                               true);
    // The batch ends by reloading the list from page 0, which would replace the row being edited.
    if (m_dados.Editando())
        throw ERegistroProduto(ppS("Salve ou cancele o produto em edição antes de aplicar o percentual."),
                               true);
    if (!confirmar(ppS("Confirma aplicação do percentual?")))
        return false;
    // The percentages are parsed here, after the confirmation but before any write, so an invalid
    // one stops the whole operation with nothing changed.
    QVariantMap params{{QStringLiteral("rev"), ppPercentual(v.Revenda)},
                       {QStringLiteral("revprom"), ppPercentual(v.RevendaPromocao)},
                       {QStringLiteral("cons"), ppPercentual(v.Consumo)},
                       {QStringLiteral("consprom"), ppPercentual(v.ConsumoPromocao)},
                       {QStringLiteral("operador"), m_dados.Usuario()}};
    QStringList sets;
    if (uf == QLatin1String(kEstadoSede)) {
        // Every state follows the home state's prices as they were before this statement.
        for (const QString& e : estadosComColunas()) {
            const QString marca = QStringLiteral("rev_") + e.toLower();
            sets << QStringLiteral(R"("VALORF_%1" = %2)").arg(e, ppFator(QStringLiteral("VALORF"), marca))
                 << QStringLiteral(R"("VALORFV_%1" = %2)").arg(e, ppFator(QStringLiteral("VALORFV"), marca));
            // With VALORF at 100, a typed percentage of 10 and PERCENT_PROD_ of 5 for a state,
            // that state gets 105 and the home state 110. A state without a parameter gets 0 and
            // so takes the old home price unchanged.
            params.insert(marca, parametro(QStringLiteral("PERCENT_PROD_") + e));
        }
    }
    // These four prices change whichever state is chosen; VALOR_CONS and VALOR_CONS_P have no
    // column by state. A percentage left empty keeps its price, rounded to four decimals.
    sets << QStringLiteral(R"("%1" = %2)")
                .arg(ColunaVista(uf), ppFator(ColunaVista(uf), QStringLiteral("rev")))
         << QStringLiteral(R"("%1" = %2)")
                .arg(ColunaPrazo(uf), ppFator(ColunaPrazo(uf), QStringLiteral("revprom")))
         << QStringLiteral(R"("VALOR_CONS" = %1)")
                .arg(ppFator(QStringLiteral("VALOR_CONS"), QStringLiteral("cons")))
         << QStringLiteral(R"("VALOR_CONS_P" = %1)")
                .arg(ppFator(QStringLiteral("VALOR_CONS_P"), QStringLiteral("consprom")))
         << QStringLiteral(
                R"("DATA_OPERADOR" = CAST(:data AS timestamp), "OPERADOR" = CAST(:operador AS text))");
    const QString sql = QStringLiteral(R"(update "CADPROD" set %1 where "CODPROD" = :codprod)")
                            .arg(sets.join(QStringLiteral(", ")));
    emLote([&](TDBConnection& c) {
        // The same statement runs once per product with its own code and time, all inside the one
        // transaction of emLote, so a failure on one product undoes the earlier ones.
        for (int codigo : codigos) {
            params.insert(QStringLiteral("codprod"), codigo);
            params.insert(QStringLiteral("data"), QDateTime::currentDateTime());
            c.ExecSQL(sql, params);
        }
    });
    return true;
}

bool PrecosProduto::AplicarAlteracoes(const AlteracaoValores& v, const QList<int>& codigos) {
    if (m_dados.Editando())
        throw ERegistroProduto(ppS("Salve ou cancele o produto em edição antes de aplicar as alterações."),
                               true);
    if (!confirmar(ppS("Confirma alterações?"), ppS("Produtos")))
        return false;
    if (codigos.isEmpty())
        return false;
    // More lenient than ppPercentual: a text that is not a number counts as 0, and a percentage of
    // 0 leaves its column out of the update.
    const auto percentual = [](const QString& texto) {
        double p = 0;
        return TryStrToFloat(texto.trimmed(), p, TFormatSettings::Brazil()) ? p : 0.0;
    };
    struct Formato {
        const char* coluna;
        QString valor;
        const char* padrao;
        const char* erro;
    };
    // The texts are trimmed, and the unit upper-cased, before they are matched, so " kg " passes
    // as "KG". A CFOP needs its dot: "5.102" passes and "5102" does not.
    const Formato textos[] = {
        {"ST", v.CSOSN.trimmed(), "^[0-9]{3}$", "O CSOSN deve ter 3 dígitos."},
        {"NCM", v.NCM.trimmed(), "^[0-9]{8}$", "O NCM deve ter 8 dígitos."},
        {"NUMCFOP", v.CFOP.trimmed(), "^[0-9]\\.[0-9]{3}$", "O CFOP deve ter a forma 9.999."},
        {"UNIDADE", v.Unidade.trimmed().toUpper(), "^[A-Z]{2}$", "A unidade deve ter 2 letras."}};
    QStringList sets;
    QVariantMap params;
    for (const Formato& t : textos) {
        // Empty means that the field stays as it is, so this tool cannot clear a value. A bad
        // format raises before the update runs, and nothing is written.
        if (t.valor.isEmpty())
            continue;
        if (!QRegularExpression(QString::fromLatin1(t.padrao)).match(t.valor).hasMatch())
            throw ERegistroProduto(ppS(t.erro), true);
        const QString marca = QString::fromLatin1(t.coluna).toLower();
        sets << QStringLiteral(R"("%1" = CAST(:%2 AS text))").arg(QString::fromLatin1(t.coluna), marca);
        params.insert(marca, t.valor);
    }
    const std::pair<const char*, double> precos[] = {{"VALOR", percentual(v.PercentCusto)},
                                                     {"VALORF", percentual(v.PercentVista)},
                                                     {"VALORFV", percentual(v.PercentPrazo)}};
    for (const auto& [coluna, p] : precos) {
        // A negative percentage is applied and lowers the price; only 0 is skipped.
        if (p == 0)
            continue;
        const QString marca = QStringLiteral("p_") + QString::fromLatin1(coluna).toLower();
        sets << QStringLiteral(R"("%1" = %2)")
                    .arg(QString::fromLatin1(coluna), ppFator(QString::fromLatin1(coluna), marca));
        params.insert(marca, p);
    }
    // With nothing to change, the statement would have an empty set list and fail. The call still
    // counts as done, without touching the database or reloading the list.
    if (sets.isEmpty())
        return true;
    QStringList lista;
    for (int c : codigos)
        lista << QString::number(c);
    // The codes travel as one bound text, such as "3,7,12", which the statement splits back into
    // an array of integers. One update thus covers any number of products.
    params.insert(QStringLiteral("codigos"), lista.join(u','));
    emLote([&](TDBConnection& c) {
        c.ExecSQL(QStringLiteral(R"(update "CADPROD" set %1 where "CODPROD" = )"
                                 R"(ANY(CAST(string_to_array(CAST(:codigos AS text), ',') AS integer[])))")
                      .arg(sets.join(QStringLiteral(", "))),
                  params);
    });
    return true;
}

// Runs a write as its own transaction and reloads the list afterwards. The callback must only
// execute statements: committing and rolling back are done here.
void PrecosProduto::emLote(const std::function<void(TDBConnection&)>& escrita) {
    TDBConnection& c = m_dados.Conexao();
    try {
        if (c.InTransaction())
            c.Commit(); // nothing but the reads of the list is open on the register's session
        escrita(c);
        c.Commit();
    } catch (const ERUVeException& e) {
        if (c.InTransaction())
            c.Rollback();
        // Raised again as ERegistroProduto with aviso false, so the screen shows the message as a
        // failure and not as a field warning.
        throw ERegistroProduto(e.Message(), false);
    }
    // Outside the try block, because the write is already committed: an error while reloading must
    // not be handled as a failed write. The list returns to page 0.
    m_dados.Pesquisar();
}

} // namespace talvex::registers
