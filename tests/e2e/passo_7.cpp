/*
 * Cross-checks what the earlier steps left in the scenario: the sales, the invoice XML, the
 * printed texts, the slips, the bank files and the database rows must all tell the same amounts
 * and dates. lerNFe turns an invoice into plain structs, conferirVenda first proves that a sale
 * agrees with itself and with its row, and conferirNFe then holds the invoice against that sale.
 * Passo7 drives these and compares the remaining documents directly. It only reads, so the
 * scenario must already be filled by the steps before it.
 */
#include "cenario.h"

#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <cmath>

namespace talvex::test {

namespace {

// What the amounts are checked with, read here on their own rather than through the program's readers.

qint64 centavos(Currency v) {
    // Rounds instead of truncating, because the double product can fall just below the cent: 0.29
    // * 100 is 28.999999999999996 and has to give 29.
    return qint64(std::llround(double(v) * 100.0));
}
Currency deTexto(const QString& t) {
    bool ok = false;
    const double d = t.trimmed().toDouble(&ok);
    if (!ok)
        ADD_FAILURE() << "not an amount: \"" << t.toStdString() << '"';
    return Currency(d);
}
// "1.234,56" as the printouts show amounts.
QString reais(Currency v) {
    // Two decimals are kept even for round values: 1234.5 gives 1.234,50.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(v), 'f', 2);
}
// The 13 digits of an amount in cents, as both bank layouts write it.
QString campoValor(Currency v) {
    // Padded with zeros on the left: 123.45 gives 0000000012345.
    return QStringLiteral("%1").arg(centavos(v), 13, 10, QLatin1Char('0'));
}

// Amounts missing from the XML keep their initial value, so an item without a discount adds
// nothing to the discount sum.
struct ItemNFe {
    QString cProd;
    double qCom = 0;
    Currency vUnCom, vProd, vDesc;
};
struct DupNFe {
    QString nDup;
    QDate dVenc;
    Currency vDup;
};
// temTotais separates an invoice without a totals group from one whose totals are zero;
// conferirNFe stops on the former.
struct NFeLida {
    QString chave, cStat, nProt;
    Currency vProd, vDesc, vNF, vPag;
    QList<ItemNFe> itens;
    QList<DupNFe> dups;
    int pagamentos = 0; // detPag groups
    bool temTotais = false;
};

// The nfeProc by local names, so that any namespace prefix reads the same.
NFeLida lerNFe(const QByteArray& xml) {
    NFeLida r;
    QXmlStreamReader x(xml);
    // The stack of open elements: a start pushes its name and an end pops it. When text arrives,
    // the last entry is the element it belongs to and the one before it is that element's parent.
    QStringList caminho;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            const QString nome = x.name().toString();
            caminho << nome;
            // A new entry is appended when the element opens, and the texts that follow go to the
            // last one, so the lists keep the order of the document.
            if (nome == QLatin1String("det"))
                r.itens.append(ItemNFe{});
            else if (nome == QLatin1String("dup"))
                r.dups.append(DupNFe{});
            else if (nome == QLatin1String("detPag"))
                ++r.pagamentos;
            else if (nome == QLatin1String("infNFe"))
                r.chave = x.attributes().value(QStringLiteral("Id")).toString().remove(QStringLiteral("NFe"));
            continue;
        }
        if (x.isEndElement()) {
            caminho.removeLast();
            continue;
        }
        // Skips the whitespace between elements. At least two open elements are required because
        // the parent is read next.
        if (!x.isCharacters() || x.isWhitespace() || caminho.size() < 2)
            continue;
        const QString folha = caminho.last(), pai = caminho.at(caminho.size() - 2);
        const QString t = x.text().toString();
        // The parent decides what a name means: vProd under ICMSTot is the invoice's total, under
        // prod it is the amount of one item.
        if (pai == QLatin1String("ICMSTot")) {
            r.temTotais = true;
            if (folha == QLatin1String("vProd"))
                r.vProd = deTexto(t);
            else if (folha == QLatin1String("vDesc"))
                r.vDesc = deTexto(t);
            else if (folha == QLatin1String("vNF"))
                r.vNF = deTexto(t);
        } else if (pai == QLatin1String("prod") && !r.itens.isEmpty()) {
            ItemNFe& i = r.itens.last();
            if (folha == QLatin1String("cProd"))
                i.cProd = t;
            else if (folha == QLatin1String("qCom"))
                i.qCom = t.toDouble();
            else if (folha == QLatin1String("vUnCom"))
                i.vUnCom = deTexto(t);
            else if (folha == QLatin1String("vProd"))
                i.vProd = deTexto(t);
            else if (folha == QLatin1String("vDesc"))
                i.vDesc = deTexto(t);
        } else if (pai == QLatin1String("dup") && !r.dups.isEmpty()) {
            DupNFe& d = r.dups.last();
            if (folha == QLatin1String("nDup"))
                d.nDup = t;
            else if (folha == QLatin1String("dVenc"))
                d.dVenc = QDate::fromString(t, Qt::ISODate);
            else if (folha == QLatin1String("vDup"))
                d.vDup = deTexto(t);
        } else if (pai == QLatin1String("detPag") && folha == QLatin1String("vPag")) {
            // Adds up over the payment groups, since the invoice carries one per instalment.
            r.vPag = r.vPag + deTexto(t);
        } else if (pai == QLatin1String("infProt")) {
            // Only the status inside the protocol counts; a cStat under another parent is ignored.
            if (folha == QLatin1String("cStat"))
                r.cStat = t;
            else if (folha == QLatin1String("nProt"))
                r.nProt = t;
        }
    }
    // The loop also ends on malformed XML. The failure is recorded here and the part read so far
    // is still returned.
    if (x.hasError())
        ADD_FAILURE() << "nfeProc unreadable: " << x.errorString().toStdString();
    return r;
}

QString semEspacos(QString t) {
    return t.remove(QRegularExpression(QStringLiteral("\\s")));
}

// The sale's own amounts agree with each other and with its committed row.
void conferirVenda(const Cenario& c, const VendaCenario& v, const char* nome) {
    // Names the sale in the failure messages, since the same checks run for three sales.
    SCOPED_TRACE(nome);
    Currency itens;
    for (const ItemCenario& i : v.itens)
        itens = itens + i.total;
    // The chain runs from items to products total, then minus the discount to the sale's total,
    // and the instalments must add up to that same total. For example, items of 60.00 and 50.00
    // with a discount of 10.00 need instalments summing to 100.00.
    EXPECT_EQ(itens, v.totalProdutos);
    EXPECT_EQ(v.totalProdutos - v.desconto, v.total);
    Currency parcelas;
    for (const ParcelaCenario& p : v.parcelas)
        parcelas = parcelas + p.valor;
    EXPECT_EQ(parcelas, v.total);
    const QVariantMap cod{{QStringLiteral("v"), v.codVenda}};
    EXPECT_EQ(deTexto(c.texto(QStringLiteral(R"(select "TOTAL" from "VENDAS" where "CODVENDA" = :v)"), cod)),
              v.total);
    EXPECT_EQ(deTexto(c.texto(QStringLiteral(R"(select "DESCVALOR" from "VENDAS" where "CODVENDA" = :v)"), cod)),
              v.desconto);
}

// The NF-e against the sale: items, totals, the duplicates against the instalments, the payment.
void conferirNFe(const NFeLida& n, const VendaCenario& v, const QString& chave, bool comDuplicatas) {
    // Status 100 is the tax authority's code for an authorised invoice.
    EXPECT_EQ(n.cStat, QStringLiteral("100"));
    // Dropping everything but digits removes an NFe prefix or grouping spaces, leaving the form
    // lerNFe stores.
    EXPECT_EQ(n.chave, semEspacos(chave).remove(QRegularExpression(QStringLiteral("\\D"))));
    ASSERT_TRUE(n.temTotais) << "no ICMSTot in the nfeProc";
    EXPECT_EQ(n.vProd, v.totalProdutos);
    EXPECT_EQ(n.vDesc, v.desconto);
    EXPECT_EQ(n.vNF, v.total);
    // One payment group per instalment, each with what was paid when the invoice went out: nothing, the
    // instalments were all open slips.
    EXPECT_EQ(n.pagamentos, v.parcelas.size());
    EXPECT_EQ(n.vPag, Currency());
    // Fatal because the loop below indexes both lists with one counter; it also relies on both
    // being in the same order.
    ASSERT_EQ(n.itens.size(), v.itens.size());
    Currency descontoItens;
    for (int i = 0; i < v.itens.size(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i + 1));
        // Compared as numbers, so a product code padded with zeros in the XML still matches.
        EXPECT_EQ(n.itens[i].cProd.toInt(), v.itens[i].codProd);
        EXPECT_DOUBLE_EQ(n.itens[i].qCom, v.itens[i].qtde);
        EXPECT_EQ(n.itens[i].vUnCom, v.itens[i].preco);
        EXPECT_EQ(n.itens[i].vProd, v.itens[i].total);
        descontoItens = descontoItens + n.itens[i].vDesc;
    }
    // The header's discount is the sum of its shares over the items.
    EXPECT_EQ(descontoItens, v.desconto);
    // Passo7 passes false for the NFC-e, whose duplicates are therefore not compared.
    if (!comDuplicatas)
        return;
    ASSERT_EQ(n.dups.size(), v.parcelas.size());
    Currency soma;
    for (int i = 0; i < n.dups.size(); ++i) {
        SCOPED_TRACE("duplicata " + std::to_string(i + 1));
        // Duplicates are numbered with three digits from 001, so index 0 expects 001 and index 1
        // expects 002.
        EXPECT_EQ(n.dups[i].nDup, QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(n.dups[i].dVenc, v.parcelas[i].vencimento);
        EXPECT_EQ(n.dups[i].vDup, v.parcelas[i].valor);
        soma = soma + n.dups[i].vDup;
    }
    EXPECT_EQ(soma, n.vNF);
}

} // namespace

void Passo7(Cenario& c) {
    const VendaCenario& v = c.vendaNfe;
    // The blocks below read instalments 0 and 1 and both slips by index, so these counts are
    // fatal.
    ASSERT_EQ(v.parcelas.size(), 2);
    ASSERT_EQ(c.boletos.size(), 2) << "one slip per instalment of the first sale";

    // The three sales on their own.
    conferirVenda(c, c.vendaNfe, "venda da NF-e");
    conferirVenda(c, c.vendaNfce, "venda da NFC-e");
    conferirVenda(c, c.vendaCancelada, "venda cancelada");

    // Sale and NF-e.
    {
        SCOPED_TRACE("NF-e");
        ASSERT_FALSE(c.nfeProc.isEmpty());
        // A fatal assertion inside conferirNFe leaves only that function; the remaining
        // comparisons of this step still run.
        conferirNFe(lerNFe(c.nfeProc), v, c.chaveNfe, true);
    }
    {
        SCOPED_TRACE("NFC-e");
        ASSERT_FALSE(c.nfceProc.isEmpty());
        conferirNFe(lerNFe(c.nfceProc), c.vendaNfce, c.chaveNfce, false);
    }

    // The DANFE shows the key, every item's amount, the totals and each duplicate with its due date.
    {
        SCOPED_TRACE("DANFE");
        ASSERT_FALSE(c.danfeTexto.isEmpty());
        // Spaces are removed on both sides because a printed key may be split into groups of
        // digits.
        EXPECT_TRUE(semEspacos(c.danfeTexto).contains(semEspacos(c.chaveNfe).remove(QStringLiteral("NFe"))));
        // Missing texts are collected and reported together, so one failure lists all of them.
        QStringList faltam;
        QStringList valores{reais(v.totalProdutos), reais(v.desconto), reais(v.total)};
        for (const ItemCenario& i : v.itens)
            valores << reais(i.preco) << reais(i.total);
        for (const ParcelaCenario& p : v.parcelas)
            valores << reais(p.valor) << p.vencimento.toString(QStringLiteral("dd/MM/yyyy"));
        for (const QString& t : valores)
            if (!c.danfeTexto.contains(t))
                faltam << t;
        EXPECT_TRUE(faltam.isEmpty()) << "not on the DANFE: " << faltam.join(u' ').toStdString();
    }
    // The receipt printer's NFC-e shows its total.
    {
        SCOPED_TRACE("cupom NFC-e");
        EXPECT_TRUE(c.cupomTexto.contains(reais(c.vendaNfce.total))) << c.cupomTexto.toStdString();
    }

    // Receivables, slips, the remittance and the return.
    {
        SCOPED_TRACE("boletos e remessa");
        for (int i = 0; i < 2; ++i) {
            const BoletoCenario& b = c.boletos[i];
            // Instalment numbers start at 1 and the list at 0, so slip 2 is compared with index 1.
            const ParcelaCenario& p = v.parcelas[b.parcela - 1];
            SCOPED_TRACE("parcela " + std::to_string(b.parcela));
            EXPECT_EQ(b.parcela, i + 1);
            EXPECT_EQ(b.valor, p.valor);
            EXPECT_EQ(b.vencimento, p.vencimento);
            // The 13 digits are searched for anywhere in the file; step 6 has already read the
            // same amount at its column.
            EXPECT_TRUE(QString::fromLatin1(c.remessa).contains(campoValor(b.valor)))
                << "amount " << campoValor(b.valor).toStdString() << " not in the remittance";
            const QString remessa = QString::fromLatin1(c.remessa);
            // Accepts the due date with a two-digit or a four-digit year, so the check does not
            // depend on which bank layout wrote the file.
            EXPECT_TRUE(remessa.contains(b.vencimento.toString(QStringLiteral("ddMMyy"))) ||
                        remessa.contains(b.vencimento.toString(QStringLiteral("ddMMyyyy"))));
            // The instalment carries the slip's number and is marked as a bank slip.
            const QVariantMap onde{{QStringLiteral("v"), v.codVenda}, {QStringLiteral("p"), b.parcela}};
            // PostgreSQL writes a true boolean as the text true, and the slip number loses its
            // zero padding through the conversion: 00000001 gives 1|true. A null in either column
            // would make the whole text null and fail.
            EXPECT_EQ(c.texto(QStringLiteral(R"(select "NOSSO_NUMERO" || '|' || "BOLETO_BANCO"::text from "VCTOVENDA" )"
                                             R"(where "CODVENDA" = :v and "PARCELA" = :p)"),
                              onde),
                      QStringLiteral("%1|true").arg(b.nossoNumero.toLongLong()));
        }
    }
    {
        SCOPED_TRACE("retorno e recebimentos");
        const ParcelaCenario& primeira = v.parcelas[0];
        const ParcelaCenario& segunda = v.parcelas[1];
        EXPECT_EQ(c.valorPagoRetorno, primeira.valor);
        EXPECT_TRUE(QString::fromLatin1(c.retorno).contains(campoValor(primeira.valor)));
        // The column name is put into the SQL text because an identifier cannot be a bound
        // parameter. The names passed are literals in this function.
        const auto parcela = [&](int n, const char* coluna) {
            return c.texto(QStringLiteral(R"(select "%1" from "VCTOVENDA" where "CODVENDA" = :v and "PARCELA" = :p)")
                               .arg(QLatin1String(coluna)),
                           {{QStringLiteral("v"), v.codVenda}, {QStringLiteral("p"), n}});
        };
        EXPECT_EQ(parcela(1, "PAGTOEFETIVADO"), QStringLiteral("S"));
        EXPECT_EQ(deTexto(parcela(1, "VALORPAGO")), primeira.valor);
        EXPECT_EQ(deTexto(parcela(1, "VALOR")), primeira.valor);
        // Anything other than S counts as unpaid, so the test does not fix which value an open
        // instalment holds.
        EXPECT_NE(parcela(2, "PAGTOEFETIVADO"), QStringLiteral("S"));
        EXPECT_EQ(deTexto(parcela(2, "VALORPAGO")), Currency());
        EXPECT_EQ(deTexto(parcela(2, "VALOR")), segunda.valor);
        // The account got exactly the first instalment from this sale.
        EXPECT_EQ(c.valorCreditoConta, primeira.valor);
        // Sums over all accounts, not just the slip account, so a second credit for this sale
        // would show up here. Without entries coalesce gives 0, which deTexto can read.
        EXPECT_EQ(deTexto(c.texto(QStringLiteral(R"(select coalesce(sum("VALOR"), 0) from "ITEMCC" )"
                                                 R"(where "CODVENDA" = :v)"),
                                  {{QStringLiteral("v"), v.codVenda}})),
                  primeira.valor);
        // What the customer still owes on the slips' sale is the second instalment.
        EXPECT_EQ(deTexto(c.texto(QStringLiteral(R"(select coalesce(sum("VALOR" - "VALORPAGO"), 0) from "VCTOVENDA" )"
                                                 R"(where "CODVENDA" = :v)"),
                                  {{QStringLiteral("v"), v.codVenda}})),
                  segunda.valor);
    }
    // The cancelled sale leaves nothing open.
    EXPECT_EQ(c.ler(QStringLiteral(R"(select count(*) from "VCTOVENDA" where "CODVENDA" = :v )"
                                   R"(and coalesce("PAGTOEFETIVADO", 'N') <> 'S')"),
                    {{QStringLiteral("v"), c.vendaCancelada.codVenda}})
                  .toInt(),
              0)
        << "open receivables of the cancelled sale";
}

} // namespace talvex::test
