/*
 * Prepares product labels and the data behind the product printouts. Sheet labels go through the
 * table AUX_ETIQUETA: GerarLoteEtiquetas replaces this station's rows, and AbrirLoteEtiquetas then
 * reads them back in insertion order, so the batch must be generated before it is opened. Both
 * find the rows by the key of EstacaoEtiquetas. Label-printer labels skip the table and go
 * straight to the TRUVeETQ component. The rest works out the columns of the price list by state,
 * loads the selected products and holds the installed printouts.
 */
#include "registers/etiquetas_produto.h"

#include "components/ruve_etq.h"
#include "platform/base/currency.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/format_settings.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/own_transaction.h"
#include "registers/produto_dados.h"

#include <QSysInfo>
#include <QUuid>

namespace talvex::registers {

namespace {

QString epS(const char* texto) {
    return QString::fromUtf8(texto);
}

// A column the list does not have gives an invalid QVariant, which converts to 0 or an empty text,
// so DaLinha also accepts lists that lack some of its columns.
QVariant epValor(const TDataSet& d, int linha, const char* coluna) {
    return d.FindField(QString::fromLatin1(coluna)) ? d.ValueAt(linha, QString::fromLatin1(coluna))
                                                    : QVariant();
}

// "R$ 21,50".
QString epMoeda(double valor) {
    // The fixed Brazilian settings keep the printed price independent of the system locale: 1234.5
    // comes out as "R$ 1.234,50".
    const TFormatSettings& fs = TFormatSettings::Brazil();
    return fs.CurrencyString + u' ' + FormatCurr(QStringLiteral("#,##0.00"), Currency(valor), fs);
}

// ID_ETIQUETA is left for the database to fill; AbrirLoteEtiquetas sorts by it, so the order of
// the inserts is the order of the labels.
const char* const kInsereEtiqueta =
    R"(insert into "AUX_ETIQUETA" ("ESTACAO", "CODPROD", "DESCRICAO", "COD_BARRA", "VALORF", "VALORFV") )"
    R"(values (:estacao, :codprod, :descricao, :cod_barra, :valorf, :valorfv))";

} // namespace

ConfigEtiqueta ConfigEtiqueta::DaEmpresa(const TDataSet& empresa) {
    ConfigEtiqueta c;
    // A closed or empty company set keeps the defaults: layout 1, no footer.
    if (!empresa.Active() || empresa.IsEmpty())
        return c;
    // A null layout also keeps the default 1, because the sheet reports are numbered from 1.
    if (const TField* f = empresa.FindField(QStringLiteral("LAYOUT_ETIQUETA")); f && !f->IsNull())
        c.Layout = f->AsInteger();
    if (const TField* f = empresa.FindField(QStringLiteral("ETIQUETA_TERMICA_RODAPE")))
        c.Rodape = f->AsBoolean();
    if (const TField* f = empresa.FindField(QStringLiteral("TEXTO_RODAPE_ETIQUETA")))
        c.TextoRodape = f->AsString();
    return c;
}

// Reads the row by its index, so the list's current record does not have to be the one printed.
ProdutoEtiqueta ProdutoEtiqueta::DaLinha(const TDataSet& produtos, int linha) {
    ProdutoEtiqueta p;
    p.CodProd = epValor(produtos, linha, "CODPROD").toInt();
    p.Descricao = epValor(produtos, linha, "DESCRICAO").toString();
    p.CodBarra = epValor(produtos, linha, "COD_BARRA").toString();
    p.ValorF = epValor(produtos, linha, "VALORF").toDouble();
    p.ValorFV = epValor(produtos, linha, "VALOR_CUSTO_MEDIO").toDouble();
    return p;
}

QString EstacaoEtiquetas() {
    // Being static, the key is made once and stays the same until the program ends, which the
    // delete, the inserts and the select of a batch rely on. The host name is cut to 27 characters
    // so that the whole UUID fits: 27 + 1 + 32 = 60, within the limit of 64.
    static const QString estacao =
        (QSysInfo::machineHostName().left(27) + u'-' + QUuid::createUuid().toString(QUuid::Id128)).left(64);
    return estacao;
}

int InteiroDoOperador(const QString& texto, int padrao) {
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return padrao;
    // toInt refuses "1,5", "12a" and numbers beyond the int range, but accepts a sign: "-2" is
    // returned as -2, and a loop that counts up to it simply does not run.
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        throw ERUVeException(QStringLiteral("'%1' não é um valor inteiro válido.").arg(t));
    return v;
}

void GerarLoteEtiquetas(const TDBConnection& trabalho, const ProdutoEtiqueta& produto, const QString& saltos,
                        const QString& qtdeEtiquetas) {
    // Both texts are converted before the transaction starts, so a bad number raises with the
    // previous batch still in place.
    const int nSaltos = InteiroDoOperador(saltos, 0);
    // Only the digits of "Qtde Etiquetas:" count.
    QString digitos;
    // "10 un." becomes 10; a text without digits leaves this empty and counts as one label.
    for (QChar c : qtdeEtiquetas)
        if (c.isDigit())
            digitos += c;
    GerarLoteEtiquetas(trabalho, {{produto, InteiroDoOperador(digitos, 1)}}, nSaltos);
}

void GerarLoteEtiquetas(const TDBConnection& trabalho, const QList<LoteEtiqueta>& lote, int saltos) {
    OwnTransaction::Run(trabalho, [&](OwnTransaction& t) {
        const QString estacao = EstacaoEtiquetas();
        // The station's old rows go in the same transaction as the new ones come in; without this
        // delete a second print would repeat the first batch.
        t.ExecSQL(QStringLiteral(R"(delete from "AUX_ETIQUETA" where "ESTACAO" = :estacao)"),
                  {{QStringLiteral("estacao"), estacao}});
        const QVariant nulo;
        // Blank rows come first so that they take up the used positions of the sheet: with 3 skips
        // and 2 labels, rows 1 to 3 are blank and the labels land on positions 4 and 5.
        for (int i = 1; i <= saltos; ++i)
            t.ExecSQL(epS(kInsereEtiqueta), {{QStringLiteral("estacao"), estacao},
                                             {QStringLiteral("codprod"), i},
                                             {QStringLiteral("descricao"), nulo},
                                             {QStringLiteral("cod_barra"), nulo},
                                             {QStringLiteral("valorf"), nulo},
                                             {QStringLiteral("valorfv"), nulo}});
        // A quantity of zero or less adds no row for that product.
        for (const LoteEtiqueta& l : lote)
            for (int i = 0; i < l.Quantidade; ++i)
                t.ExecSQL(epS(kInsereEtiqueta), {{QStringLiteral("estacao"), estacao},
                                                 {QStringLiteral("codprod"), l.Produto.CodProd},
                                                 {QStringLiteral("descricao"), l.Produto.Descricao},
                                                 {QStringLiteral("cod_barra"), l.Produto.CodBarra},
                                                 {QStringLiteral("valorf"), l.Produto.ValorF},
                                                 {QStringLiteral("valorfv"), l.Produto.ValorFV}});
    });
}

void AbrirLoteEtiquetas(TDBQuery& consulta) {
    consulta.Close();
    consulta.SQL.SetText(QStringLiteral(
        R"(select * from public."AUX_ETIQUETA" where "ESTACAO" = :estacao order by "ID_ETIQUETA")"));
    consulta.ParamByName(QStringLiteral("estacao")).SetAsString(EstacaoEtiquetas());
    consulta.Open();
}

void ImprimirEtiquetasTermicas(TRUVeETQ& etq, const QList<ProdutoEtiqueta>& produtos,
                               const QString& qtdeEtiquetas, const ConfigEtiqueta& config) {
    if (produtos.isEmpty())
        throw ERUVeException(epS("Selecione um ou mais produtos!"));
    // Converted before the printer is activated, so an invalid quantity raises without having
    // opened anything.
    const int copias = InteiroDoOperador(qtdeEtiquetas, 1);
    const auto o = TRUVeETQOrientacao::orNormal;
    etq.LimparMemoria = true;
    etq.Ativar();
    try {
        for (const ProdutoEtiqueta& p : produtos)
            for (int i = 0; i < copias; ++i) {
                etq.IniciarEtiqueta();
                // Positions as vertical, horizontal; the component writes them horizontal first.
                if (config.Rodape) {
                    // The description takes two lines of 50 characters: one of 60 prints 50 and
                    // 10. mid past the end gives an empty text, so a short description leaves the
                    // second line empty.
                    etq.ImprimirTexto(o, 1, 2, 2, 0, 30, p.Descricao.mid(0, 50));
                    etq.ImprimirTexto(o, 1, 2, 2, 20, 30, p.Descricao.mid(50, 50));
                    etq.ImprimirTexto(o, 1, 2, 2, 40, 30, epMoeda(p.ValorFV));
                    etq.ImprimirBarras(o, QStringLiteral("1A"), 2, 2, 40, 150, QString::number(p.CodProd), 20,
                                       TRUVeETQBarraExibeCodigo::becSIM);
                    etq.ImprimirTexto(o, 1, 1, 1, 60, 30, config.TextoRodape);
                } else {
                    // This layout holds 30 characters a line; what goes beyond 60 is not printed.
                    etq.ImprimirTexto(o, 2, 2, 2, 0, 30, p.Descricao.mid(0, 30));
                    etq.ImprimirTexto(o, 2, 2, 2, 20, 30, p.Descricao.mid(30, 30));
                    etq.ImprimirTexto(o, 4, 2, 2, 40, 30, epMoeda(p.ValorF));
                    // Only a code of exactly 13 characters is printed as the product's own
                    // barcode; with any other length, or none, the bars carry the product code
                    // instead.
                    if (p.CodBarra.size() == 13)
                        etq.ImprimirBarras(o, QStringLiteral("E30"), 2, 2, 40, 150, p.CodBarra, 20,
                                           TRUVeETQBarraExibeCodigo::becSIM);
                    else
                        etq.ImprimirBarras(o, QStringLiteral("1A"), 2, 2, 40, 150, QString::number(p.CodProd),
                                           20, TRUVeETQBarraExibeCodigo::becSIM);
                }
                etq.FinalizarEtiqueta(1, 0);
            }
        // Called once, after the loops, so all products and copies leave as a single job.
        etq.Imprimir(1, 0);
    } catch (...) {
        // Drops the commands gathered so far, so that a failed job leaves nothing for the next
        // one, then releases the printer before the error goes on to the caller.
        etq.ListaCmd.clear();
        etq.Desativar();
        throw;
    }
    etq.Desativar();
}

// --- printouts ---------------------------------------------------------------------------------------------

OpcoesPrecosPorUF OpcoesPrecosPorUF::Montar(const QString& uf, bool revenda, bool revProm, bool consumo,
                                            bool consProm, const QList<int>& codigos) {
    OpcoesPrecosPorUF o;
    o.UF = uf.trimmed().toUpper();
    // The state becomes part of a field name below, so it must be one of the known ones.
    if (!EstadosProduto().contains(o.UF))
        throw ERUVeException(epS("Selecione em \"UF:\" um dos 27 estados para a tabela de preços."));
    o.Codigos = codigos;
    const QString revendaCol = epS("Vl. Revenda"), revPromCol = epS("Vl. Rev. Prom."),
                  consumoCol = epS("Vl. Consumo"), consPromCol = epS("Vl. Cons. Prom.");
    // SP keeps the default VALORF and VALORFV and may show the consumer columns. Any other state
    // hides those two and reads its own fields: "rj" gives VALORF_RJ and VALORFV_RJ.
    if (o.UF != QLatin1String("SP")) {
        o.ColunasOcultas << consumoCol << consPromCol;
        if (!o.UF.isEmpty()) {
            o.CampoRevenda = QStringLiteral("VALORF_") + o.UF;
            o.CampoRevProm = QStringLiteral("VALORFV_") + o.UF;
        }
    }
    if (o.UF == QLatin1String("AC") || o.UF == QLatin1String("AM"))
        o.ColunasOcultas << revPromCol;
    const std::pair<bool, QString> caixas[] = {
        {revenda, revendaCol}, {revProm, revPromCol}, {consumo, consumoCol}, {consProm, consPromCol}};
    // A checkbox can only hide a column, never bring back one the state has ruled out. For AM with
    // every box checked, just "Vl. Revenda" is left. The contains test keeps a column from being
    // listed twice.
    for (const auto& [marcada, coluna] : caixas)
        if (!marcada && !o.ColunasOcultas.contains(coluna))
            o.ColunasOcultas << coluna;
    return o;
}

void AbrirProdutosSelecionados(TDBQuery& consulta, const QList<int>& codigos) {
    QStringList lista;
    for (int c : codigos)
        lista << QString::number(c);
    consulta.Close();
    consulta.SQL.SetText(QStringLiteral(
        R"(select * from "CADPROD" where "CODPROD" = any(CAST(:codigos AS integer[])) Order By "DESCRICAO")"));
    // The codes travel as one array parameter, such as {10,25}, so the SQL stays the same for any
    // number of them. An empty list gives {} and the query returns no rows.
    consulta.ParamByName(QStringLiteral("codigos")).SetAsString(u'{' + lista.join(u',') + u'}');
    consulta.Open();
}

// Returns a reference to the one shared pointer, so the program installs its printouts by
// assigning to it. It starts null; test it before use.
std::shared_ptr<IImpressosProduto>& ImpressosProduto() {
    static std::shared_ptr<IImpressosProduto> impressos;
    return impressos;
}

} // namespace talvex::registers
