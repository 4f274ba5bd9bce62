/*
 * Loads one sale with its items and instalments into a plain record and prints it as a slip with
 * an optional promissory note. Montar reads the record first, then the company's compact option,
 * then fixes font and paper before the band builders run, since most of them place things by the
 * printable width. Headings, totals and note are written as fixed text during layout. The item and
 * instalment rows are instead fetched from m_dados by callbacks at print time, so the record must
 * stay unchanged until printing is over.
 */
#include "reports/sales/rel_venda.h"

#include "data/opcoes_empresa.h"
#include "platform/base/format_settings.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_format.h"
#include "reports/finance/recibo_layout.h"
#include "reports/reports_exceptions.h"
#include "reports/sales/periodo_relatorio.h"
#include "reports/services/untrelserv2.h"

namespace talvex::reports {

using namespace talvex::report;

namespace {

// The pattern is written with a point whatever the locale; the Brazilian settings turn it into a
// comma in the result, so "0.00" with 2.5 gives "2,50".
QString fixoVenda(const char* padrao, double v) {
    return FormatFloat(QString::fromLatin1(padrao), v, TFormatSettings::Brazil());
}

// Six is a minimum width: 42 becomes "000042", while 1234567 prints in full.
QString seisDigitos(int n) {
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

} // namespace

// Adds the quantities whatever their units: 2 boxes and 3 kilos give 5.
Currency DadosRelVenda::TotalQtde() const {
    Currency t;
    for (const Item& i : Itens)
        t += i.Qtde;
    return t;
}

// Multiplies exactly in integers and rounds to the cent, a half going to the even cent. 0.50 x
// 0.25 is 12.5 cents and gives 0.12; 0.50 x 0.27 is 13.5 cents and gives 0.14. The 128-bit product
// is needed because, in units of 1e-8, 64 bits overflow once a total passes about 92 billion.
Currency TotalItem(Currency qtde, Currency preco) {
    // Ten-thousandths times ten-thousandths: the product is in 1e-8; to the cent is a division by 1e6.
    const __int128 p = __int128(qtde.raw()) * preco.raw();
    const __int128 passo = 1000000;
    // Integer division cuts towards zero, so the remainder carries the sign of the product; its
    // absolute value is taken below before it is compared with half a cent.
    __int128 q = p / passo;
    const __int128 r = p % passo;
    const __int128 dobro = (r < 0 ? -r : r) * 2;
    // The correction moves away from zero, hence -1 for negative products: -13.5 cents is cut to
    // -13 and becomes -14. The odd test uses != 0 because -13 % 2 is -1 in C++.
    if (dobro > passo || (dobro == passo && (q % 2 != 0)))
        q += p < 0 ? -1 : 1;
    // q counts cents and the raw value counts ten-thousandths: 14 cents become 1400, that is 0.14.
    return Currency::fromRaw(qint64(q * 100));
}

// Runs three queries on the same sale number and copies their results into the record, so printing
// does not depend on these local queries, which end with the function.
DadosRelVenda LerDadosRelVenda(TDBConnection& conexao, int codVenda) {
    DadosRelVenda d;
    TDBQuery venda(&conexao);
    // The left joins keep the sale when its customer, city or seller is missing. total_receber is
    // not limited to this sale: it adds value less amount paid over the instalments with NP = 0 of
    // all the customer's sales, nulls counting as 0. One of 100 with 40 paid and another of 50
    // unpaid give 110.
    venda.SQL.SetText(QStringLiteral(
        R"(select v."CODVENDA", v."CODORC", v."CODCLI", v."DATA", v."VCTO_DUPLICATA", v."SUBTOTAL", v."DESCONTO", )"
        R"(v."DESCVALOR", v."TOTAL", v."DADOSADIC", cv."NOME" as vendedor, c."RAZAOSOC", c."NOME", c."TEL", )"
        R"(c."RUA", c."NUMERO", c."BAIRRO", c."CPF", c."RG", c."CEP", c."UF" as uf_cliente, )"
        R"(c."ENDERECO_ENTREGA", coalesce(cid."DESCRICAO", c."CIDADE") as cidade, )"
        R"(coalesce(cid."UF", c."UF") as uf, (select coalesce(sum(coalesce(x."VALOR", 0) - )"
        R"(coalesce(x."VALORPAGO", 0)), 0) from "VCTOVENDA" x join "VENDAS" xv on xv."CODVENDA" = x."CODVENDA" )"
        R"(where xv."CODCLI" = v."CODCLI" and x."NP" = 0) as total_receber )"
        R"(from "VENDAS" v left join "CADCLI" c on c."CODCLI" = v."CODCLI" )"
        R"(left join "CADCIDADE" cid on cid."CODCIDADE" = c."CODCIDADE" )"
        R"(left join "CADVEND" cv on cv."CODVEND" = v."CODVEND" where v."CODVENDA" = :codvenda)"));
    venda.ParamByName(QStringLiteral("codvenda")).SetAsInteger(codVenda);
    venda.Open();
    // Stops before any field is read from an empty result and before the item and instalment
    // queries run.
    if (venda.IsEmpty())
        throw ERelatorio(
            QStringLiteral("A saída %1 não foi encontrada. Pesquise a venda novamente.").arg(codVenda));
    auto t = [&](const char* c) { return TextoCampo(venda, c); };
    d.CodVenda = codVenda;
    d.CodOrc = venda.FieldByName(QStringLiteral("CODORC")).AsInteger();
    d.CodCli = venda.FieldByName(QStringLiteral("CODCLI")).AsInteger();
    d.Data = venda.FieldByName(QStringLiteral("DATA")).AsDateTime();
    d.VctoDuplicata = venda.FieldByName(QStringLiteral("VCTO_DUPLICATA")).AsDate();
    d.SubTotal = ValorCampo(venda, "SUBTOTAL");
    d.Desconto = venda.FieldByName(QStringLiteral("DESCONTO")).AsFloat();
    d.DescValor = ValorCampo(venda, "DESCVALOR");
    d.Total = ValorCampo(venda, "TOTAL");
    d.DadosAdic = t("DADOSADIC");
    d.Vendedor = t("vendedor");
    d.RazaoSoc = t("RAZAOSOC");
    d.Nome = t("NOME");
    d.Tel = t("TEL");
    d.Rua = t("RUA");
    d.Numero = t("NUMERO");
    d.Bairro = t("BAIRRO");
    d.CPF = t("CPF");
    d.RG = t("RG");
    d.CEP = t("CEP");
    // The state stored with the customer, kept apart from d.UF, which prefers the city record's.
    // The header prints d.UF, the issuer's block this one.
    d.UFCliente = t("uf_cliente");
    d.EnderecoEntrega = t("ENDERECO_ENTREGA");
    d.Cidade = t("cidade");
    d.UF = t("uf");
    d.SaldoCliente = ValorCampo(venda, "total_receber");

    // The sale's own rows, bound to its number.
    auto abrir = [codVenda](TDBQuery& q, const QString& sql) {
        // The order matters: the parameter is looked up in the text just set, and the query opens
        // with the value bound.
        q.SQL.SetText(sql);
        q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(codVenda);
        q.Open();
    };
    TDBQuery itens(&conexao);
    // The unit stored on the item wins over the product's own. ID_ITEMVENDA settles the order of
    // rows with the same N_ITEM. A null CODPROD_COMP becomes 0, the value that montarItens tests
    // to rule off a row.
    abrir(
        itens,
        QStringLiteral(
            R"(select i."ITEMVEN_QTDE", i."ITEMVEN_PRECO", i."DESC_ITEM", i."COMPLEMENTO", i."CODPROD", )"
            R"(coalesce(i."UNIDADE", p."UNIDADE") as unidade, coalesce(i."CODPROD_COMP", 0) as codprod_comp )"
            R"(from "ITEMVENDA" i left join "CADPROD" p on p."CODPROD" = i."CODPROD" )"
            R"(where i."CODVENDA" = :codvenda order by i."N_ITEM", i."ID_ITEMVENDA")"));
    for (itens.First(); !itens.Eof(); itens.Next()) {
        DadosRelVenda::Item i;
        i.Qtde = ValorCampo(itens, "ITEMVEN_QTDE");
        // Four decimals, as the price is taken for the item total.
        i.Preco = ValorCampo(itens, "ITEMVEN_PRECO");
        // Worked out here from the row, whereas the sub-total, discount and total at the foot come
        // from the sale's own record.
        i.Total = TotalItem(i.Qtde, i.Preco);
        i.Descricao = TextoCampo(itens, "DESC_ITEM");
        i.Complemento = TextoCampo(itens, "COMPLEMENTO");
        i.CodProd = TextoCampo(itens, "CODPROD");
        i.Unidade = TextoCampo(itens, "unidade");
        i.CodProdComp = itens.FieldByName(QStringLiteral("codprod_comp")).AsInteger();
        d.Itens << i;
    }

    TDBQuery parcelas(&conexao);
    // The earliest due date comes first, and montarParcelas relies on this when it takes the
    // payment form from the first entry.
    abrir(
        parcelas,
        QStringLiteral(
            R"(select v."PARCELA", v."VCTO", v."VALOR", v."TIPOPAGTO", v."PAGTOEFETIVADO", f."DESCFORMAPAGTO" )"
            R"(from "VCTOVENDA" v left join "CADFORMAPAGTO" f on f."CODFORMAPAGTO" = v."CODFORMAPAGTO" )"
            R"(where v."CODVENDA" = :codvenda order by v."VCTO", v."PARCELA")"));
    for (parcelas.First(); !parcelas.Eof(); parcelas.Next()) {
        DadosRelVenda::Parcela p;
        p.Numero = parcelas.FieldByName(QStringLiteral("PARCELA")).AsInteger();
        p.Vencimento = parcelas.FieldByName(QStringLiteral("VCTO")).AsDate();
        p.Valor = ValorCampo(parcelas, "VALOR");
        p.TipoPagto = TextoCampo(parcelas, "TIPOPAGTO");
        p.FormaPagto = TextoCampo(parcelas, "DESCFORMAPAGTO");
        p.PagtoEfetivado = TextoCampo(parcelas, "PAGTOEFETIVADO");
        d.Parcelas << p;
    }
    return d;
}

Tfrmrelvenda::Tfrmrelvenda(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

Report& Tfrmrelvenda::Montar(int codVenda, const OpcoesRelVenda& o) {
    // An unknown sale throws here, before m_dados or m_relatorio has changed.
    m_dados = LerDadosRelVenda(Conexao(), codVenda);
    const bool compacto = talvex::data::OpcoesDaEmpresa::Ler(Conexao(), o.CodEmpresa)
                              .Ligada(QStringLiteral("OPCAO_IMPRESSAO_COMPACTA"));
    Report& r = NovoRelatorio(QStringLiteral("Saída"));
    m_relatorio = &r;
    r.DefaultFont = FonteArial(8);
    if (compacto)
        PapelCompacto(r);
    montarTimbre(r, o, compacto);
    montarCabecalho(r);
    montarParcelas(r, o);
    montarItens(r, o);
    montarRodape(r, o, compacto);
    return r;
}

// With the logo, a ready-made letterhead is added and its labels are moved into place. Without it,
// only the texts are fetched and the labels are placed by hand. Both ways ask for the same
// registry and contact lines, so a change to one usually belongs in the other as well.
void Tfrmrelvenda::montarTimbre(Report& r, const OpcoesRelVenda& o, bool compacto) {
    const double largura = r.Page.PrintableWidth();
    // Letterhead with the logo at the right; the compact one keeps the logo and puts name and address on one
    // line, the three phones on the next.
    ReportBand* timbre = r.AddBand(BandType::btTitle, (compacto ? 46 : 95) * MmPorUnidade);
    if (!o.OcultarLogo) {
        const BandaTimbre t = AdicionarTimbre(timbre, GrupoLogo::CnpjComoGravado, LinhaRegistro::Padrao,
                                              compacto ? LinhaContato::TresFones : LinhaContato::Padrao);
        // The logo takes the last 30 of the width, and the labels go back to the left edge to
        // leave that space free.
        t.Logo->Left = largura - 30;
        t.Logo->Scaling = ReportImage::Mode::Stretch;
        for (ReportLabel* l : {t.Nome, t.Registro, t.Endereco, t.Contato})
            l->Left = 0;
        if (compacto) {
            // The compact band has no line for the registry text, so the label is hidden; the
            // compact layout without a logo leaves it out too.
            t.Registro->Visible = false;
            t.Nome->Alignment = Qt::AlignLeft | Qt::AlignTop;
            // Name and address share the space left of the logo with a gap of 2: a width of 190
            // gives each 79, ending at 158, and the logo starts at 160.
            t.Nome->Width = t.Endereco->Width = (largura - 32) / 2;
            t.Endereco->Left = t.Nome->Width;
            t.Endereco->Top = t.Nome->Top;
            t.Endereco->Alignment = Qt::AlignRight | Qt::AlignTop;
            t.Contato->Top = t.Nome->Top + 6;
        }
    } else {
        const TextosTimbre t = MontarTimbre(Empresa(), LinhaRegistro::Padrao,
                                            compacto ? LinhaContato::TresFones : LinhaContato::Padrao);
        if (compacto) {
            // With no logo to keep clear of, name and address get half of the full width each.
            Rotulo(timbre, 0, 1, largura / 2, t.Nome, true)->Font = FonteArial(11, true);
            Rotulo(timbre, largura / 2, 1, largura / 2, t.Endereco, false, Qt::AlignRight);
            Rotulo(timbre, 0, 7, largura, t.Contato, false, Qt::AlignHCenter);
        } else {
            Rotulo(timbre, 0, 0, largura, t.Nome, true, Qt::AlignHCenter)->Font = FonteArial(11, true);
            Rotulo(timbre, 0, 5, largura, t.Registro, false, Qt::AlignHCenter);
            Rotulo(timbre, 0, 10, largura, t.Endereco, false, Qt::AlignHCenter);
            Rotulo(timbre, 0, 15, largura, t.Contato, false, Qt::AlignHCenter);
        }
    }
}

// Adds the title bands below the letterhead: the sale, the customer and the two free texts. Title
// bands print in the order they are added, so moving a block here moves it on paper.
void Tfrmrelvenda::montarCabecalho(Report& r) {
    const DadosRelVenda& d = m_dados;
    const double largura = r.Page.PrintableWidth();
    ReportBand* venda = r.AddBand(BandType::btTitle, 6);
    venda->Borders.SetAll(true);
    // Unlike the sale number, the number after "Proposta" is not padded, and a CodOrc of 0 leaves
    // its label standing alone.
    Rotulo(venda, 1, 1, 35, QStringLiteral("Saída: ") + seisDigitos(d.CodVenda), true);
    Rotulo(venda, 37, 1, 35,
           QStringLiteral("Proposta: ") + (d.CodOrc > 0 ? QString::number(d.CodOrc) : QString()), true);
    Rotulo(venda, 73, 1, 70, QStringLiteral("Vendedor: ") + d.Vendedor);
    Rotulo(venda, 145, 1, 25,
           d.Data.isValid() ? d.Data.date().toString(QStringLiteral("dd/MM/yyyy")) : QString());
    CampoHora(venda, 172, 1, QString());

    ReportBand* cliente = r.AddBand(BandType::btTitle, 16);
    cliente->Borders.SetAll(true);
    Rotulo(cliente, 1, 1, 30, QStringLiteral("Cód. Cli.: ") + seisDigitos(d.CodCli));
    Rotulo(cliente, 32, 1, 110, QStringLiteral("Cliente: ") + d.RazaoSoc, true);
    // The last cell of a row is sized from the right edge: starting at 143 with a width of largura
    // - 144, it ends 1 short of the frame.
    Rotulo(cliente, 143, 1, largura - 144, QStringLiteral("Telefone: ") + d.Tel);
    Rotulo(cliente, 1, 6, 140, QStringLiteral("Logradouro: ") + d.Rua + QStringLiteral(", ") + d.Numero);
    Rotulo(cliente, 143, 6, largura - 144, QStringLiteral("Bairro: ") + d.Bairro);
    Rotulo(cliente, 1, 11, 50, QStringLiteral("CPF/CNPJ: ") + d.CPF);
    Rotulo(cliente, 52, 11, 40, QStringLiteral("RG/IE: ") + d.RG);
    Rotulo(cliente, 93, 11, 55, QStringLiteral("Cidade: ") + d.Cidade);
    Rotulo(cliente, 149, 11, 15, QStringLiteral("U.F.: ") + d.UF);
    Rotulo(cliente, 165, 11, largura - 166, QStringLiteral("CEP: ") + d.CEP);

    // Texts that may be long grow their band; an empty one takes no band at all.
    auto texto = [&](const QString& rotuloTexto, const QString& valor) {
        // Each call adds a band of its own, so the order of the calls below is the printing order.
        ReportBand* b = r.AddBand(BandType::btTitle, 5.5);
        auto* m = b->Add<ReportMemo>(1, 0.5, largura - 2, 4.5);
        m->Font = FonteArial(8);
        m->Lines = QStringList{rotuloTexto + valor};
        // The test looks at the value alone, because the label makes the memo's text non-empty in
        // every case. A value of blanks only counts as empty.
        b->Visible = !valor.trimmed().isEmpty();
    };
    texto(QStringLiteral("Endereco Entrega: "), d.EnderecoEntrega);
    texto(QStringLiteral("Obs: "), d.DadosAdic);
}

// Lays out the instalments as a list driven by m_dados instead of a query. The layout is built
// even when the list is hidden, so the code here has to cope with a sale that has no instalments.
void Tfrmrelvenda::montarParcelas(Report& r, const OpcoesRelVenda& o) {
    const DadosRelVenda& d = m_dados;
    const double largura = r.Page.PrintableWidth();
    ReportSubDetail* parcelas = r.AddSubDetail();
    parcelas->Visible = o.ExibirParcelas && !d.Parcelas.isEmpty();
    // Records count from 1: with three instalments, 1 to 3 are accepted and 4 ends the list. The
    // handler below subtracts 1 to index the list.
    parcelas->OnNeedData = [this](int recNo) { return recNo <= int(m_dados.Parcelas.size()); };
    ReportBand* cabParcelas = parcelas->AddBand(BandType::btHeader, 11);
    cabParcelas->Borders.Top = true;
    // Only the first instalment's payment form is shown for the whole sale. The empty check is
    // required, as first() may not be called on an empty list.
    const QString forma = d.Parcelas.isEmpty() ? QString() : d.Parcelas.first().FormaPagto;
    Rotulo(cabParcelas, 1, 1, 120, QStringLiteral("Forma Pagto: ") + forma, true);
    // This is the customer's open balance over all sales, not what is left of this one.
    Rotulo(cabParcelas, largura - 60, 1, 60,
           QStringLiteral("Saldo: - ") + ReportFormat::FormatCurrency(d.SaldoCliente.toDouble()), true,
           Qt::AlignRight);
    const double meia = largura / 2;
    // The headings are written twice, the second set shifted by half the width, to stand over both
    // halves of the two-column rows. With a width of 190 the second "Parc." starts at 96.
    for (int lado = 0; lado < 2; ++lado) {
        const double x = lado * meia;
        Rotulo(cabParcelas, x + 1, 6, 12, QStringLiteral("Parc."), true, Qt::AlignHCenter);
        Rotulo(cabParcelas, x + 14, 6, 22, QStringLiteral("Vencimento"), true, Qt::AlignHCenter);
        Rotulo(cabParcelas, x + 37, 6, 24, QStringLiteral("Valor"), true, Qt::AlignRight);
    }
    // The instalments two to a row.
    ReportBand* parcela = parcelas->AddBand(BandType::btDetail, 5);
    parcela->Columns = 2;
    // The cells are described once, for a single column. Their offsets 1, 14 and 37 repeat those
    // of the headings above and must change together with them.
    auto* pNum = Rotulo(parcela, 1, 0.5, 12, QString(), false, Qt::AlignHCenter);
    auto* pVcto = Rotulo(parcela, 14, 0.5, 22, QString(), false, Qt::AlignHCenter);
    auto* pValor = Rotulo(parcela, 37, 0.5, 24, QString(), false, Qt::AlignRight);
    auto* pTipo = Rotulo(parcela, 63, 0.5, 34, QString());
    // The label pointers are captured by value, because these local variables no longer exist when
    // the rows print.
    parcela->OnBeforePrint = [this, parcelas, pNum, pVcto, pValor, pTipo](ReportBand&, bool&) {
        const DadosRelVenda::Parcela& p = m_dados.Parcelas[parcelas->RecNo() - 1];
        pNum->Caption = QString::number(p.Numero);
        pVcto->Caption = p.Vencimento.toString(QStringLiteral("dd/MM/yyyy"));
        pValor->Caption = Moeda(p.Valor);
        pTipo->Caption = p.TipoPagto;
    };
}

// One table of columns drives the headings and the cells. The print handler addresses the cells by
// their place in that table, 0 to 5, so a column added, removed or moved needs the handler changed
// as well.
void Tfrmrelvenda::montarItens(Report& r, const OpcoesRelVenda& o) {
    ReportSubDetail* itens = r.AddSubDetail();
    itens->OnNeedData = [this](int recNo) { return recNo <= int(m_dados.Itens.size()); };
    ReportBand* cabItens = itens->AddBand(BandType::btHeader, 6);
    cabItens->Borders.Top = cabItens->Borders.Bottom = true;
    const struct {
        double x, w;
        const char* t;
        Qt::Alignment a;
        bool valor;
    } colunas[] = {
        {1, 14, "Qtde", Qt::AlignRight, false},        {17, 98, "Descrição", Qt::AlignLeft, false},
        {116, 24, "Vl. Unit.", Qt::AlignRight, true},  {141, 24, "Vl. Total", Qt::AlignRight, true},
        {167, 18, "Cód. Prod.", Qt::AlignLeft, false}, {186, 13, "Un.", Qt::AlignLeft, false}};
    std::vector<ReportLabel*> celulas;
    ReportBand* item = itens->AddBand(BandType::btDetail, 5);
    for (const auto& c : colunas) {
        auto* cab = Rotulo(cabItens, c.x, 1, c.w, QString::fromUtf8(c.t), true, c.a);
        ReportLabel* cel = nullptr;
        // string_view compares the characters, where a bare pointer comparison would not. The
        // description is a memo because it may hold two lines, the second being the complement.
        if (std::string_view(c.t) == "Descrição") {
            cel = item->Add<ReportMemo>(c.x, 0.5, c.w, 4.5);
            cel->Font = FonteArial(8);
            cel->Alignment = Qt::AlignJustify | Qt::AlignTop;
        } else {
            cel = Rotulo(item, c.x, 0.5, c.w, QString(), false, c.a);
        }
        // Hiding the values blanks the unit and total columns with their headings; the other
        // columns keep their places.
        cab->Visible = cel->Visible = !(c.valor && o.OcultarValor);
        celulas.push_back(cel);
    }
    item->OnBeforePrint = [this, itens, celulas](ReportBand& b, bool&) {
        const DadosRelVenda::Item& i = m_dados.Itens[itens->RecNo() - 1];
        celulas[0]->Caption = fixoVenda("0", i.Qtde.toDouble());
        // The cast holds only because cell 1 is the description, the one column created as a memo
        // above. An empty complement adds no second line.
        static_cast<ReportMemo*>(celulas[1])->Lines =
            i.Complemento.isEmpty() ? QStringList{i.Descricao} : QStringList{i.Descricao, i.Complemento};
        celulas[2]->Caption = Moeda(i.Preco);
        celulas[3]->Caption = Moeda(i.Total);
        celulas[4]->Caption = i.CodProd;
        celulas[5]->Caption = i.Unidade;
        // Set again for each row because the band is reused: rows whose CodProdComp is not 0 print
        // without the rule beneath them.
        b.Borders.Bottom = i.CodProdComp == 0;
    };
}

// Adds the footer bands from the totals down to the issuer's block. The note and the issuer's
// block are switched off separately, and a hidden one is never added, so it takes no room on the
// page.
void Tfrmrelvenda::montarRodape(Report& r, const OpcoesRelVenda& o, bool compacto) {
    const DadosRelVenda& d = m_dados;
    const double largura = r.Page.PrintableWidth();
    // At the foot of every page: the totals, the customer's signature and the promissory note.
    ReportBand* totais = r.AddBand(BandType::btFooter, 7);
    totais->Borders.Top = true;
    Rotulo(totais, 1, 1, 16, fixoVenda("0.00", d.TotalQtde().toDouble()), false, Qt::AlignRight);
    Rotulo(totais, 20, 1, 45, QStringLiteral("Sub-Total: ") + Moeda(d.SubTotal));
    // The compact form keeps the label but leaves the percentage out; the discount in money prints
    // in both forms.
    Rotulo(totais, 66, 1, 30,
           QStringLiteral("Desc. (%): ") + (compacto ? QString() : fixoVenda("0.00", d.Desconto)));
    Rotulo(totais, 97, 1, 45, QStringLiteral("Desc. (R$): ") + Moeda(d.DescValor));
    auto* total = Rotulo(totais, 140, 0.5, largura - 140, QStringLiteral("TOTAL: ") + Moeda(d.Total), true,
                         Qt::AlignRight);
    total->Font = FonteArial(11, true);
    ReportBand* assinatura = r.AddBand(BandType::btFooter, 8);
    // The compact form drops the signature line and lowers the band from 8 to 5, so the page
    // numbers move up from 3 to 0.5 to fit.
    if (compacto) {
        assinatura->Height = 5;
        CampoPagina(assinatura, largura - 30, 0.5);
        CampoUltimaPagina(assinatura, largura - 14, 0.5);
    } else {
        Rotulo(assinatura, 1, 3, 140,
               QStringLiteral("Ass. Cliente: __________________________________________"));
        CampoPagina(assinatura, largura - 30, 3);
        CampoUltimaPagina(assinatura, largura - 14, 3);
    }
    // Worked out before the two blocks because both print it and either may be left out.
    const QString vencimento = DataPorExtenso(d.VctoDuplicata);
    // The amount in figures and the amount in words both come from d.Total, and the due date in
    // the heading and in the sentence from the same text, so the note can't contradict itself.
    if (!o.OcultarPromissoria) {
        ReportBand* nota = r.AddBand(BandType::btFooter, 25);
        nota->Borders.SetAll(true);
        Rotulo(nota, 1, 1, 60, QStringLiteral("Pedido: ") + seisDigitos(d.CodVenda), true);
        Rotulo(nota, 62, 1, largura - 63, QStringLiteral("Vencimento: ") + vencimento, true, Qt::AlignRight);
        Rotulo(nota, 62, 6, largura - 63, QStringLiteral("Valor:  ") + Moeda(d.Total), true, Qt::AlignRight);
        Rotulo(nota, 1, 11, largura - 2,
               QStringLiteral("Em ") + vencimento +
                   QStringLiteral(", pagarei por esta única via de NOTA PROMISSÓRIA"));
        // The creditor is the company; its CNPJ is taken from the field named CPF.
        Rotulo(nota, 1, 15.5, largura - 2,
               QStringLiteral("A ") + Empresa().RAZAOSOC + QStringLiteral(", INSCRITO NO CNPJ N° ") +
                   Empresa().CPF);
        Rotulo(nota, 1, 20, largura - 2,
               QStringLiteral("ou a sua ordem a quantia de ") +
                   UntRelServ2::ValorPorExtenso(d.Total.toDouble()) +
                   QStringLiteral(" em moeda corrente deste país."));
    }
    if (!o.OcultarEmissao) {
        ReportBand* emissao = r.AddBand(BandType::btFooter, 26);
        // The top side stays open because the note's own frame already draws the line between the
        // two bands when both print.
        emissao->Borders.Left = emissao->Borders.Right = emissao->Borders.Bottom = true;
        const QString praca = Empresa().CIDADE + QStringLiteral(" - ") + Empresa().UF;
        Rotulo(emissao, 1, 1, 90, QStringLiteral("Pagável em: ") + praca);
        Rotulo(emissao, 92, 1, largura - 93, praca + QStringLiteral(", ") + vencimento, false,
               Qt::AlignRight);
        // The issuer is the customer, who promises to pay, so name, document and address come from
        // the sale's record, while the place of payment is the company's city.
        Rotulo(emissao, 1, 5.5, 120, QStringLiteral("Emitente: ") + d.RazaoSoc);
        Rotulo(emissao, 1, 10, 120, QStringLiteral("CPF / CNPJ: ") + d.CPF);
        Rotulo(emissao, 1, 14.5, 120,
               QStringLiteral("Endereço: ") + d.Rua + QStringLiteral("   ") + d.Bairro);
        Rotulo(emissao, 1, 19, 120,
               QStringLiteral("CEP: ") + d.CEP + QStringLiteral("    UF: ") + d.UFCliente);
        Rotulo(emissao, 125, 17, largura - 126, QString(39, u'_'), false, Qt::AlignRight);
    }
}

} // namespace talvex::reports
