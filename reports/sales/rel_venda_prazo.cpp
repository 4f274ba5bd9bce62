#include "reports/sales/rel_venda_prazo.h"

#include "data/opcoes_empresa.h"
#include "platform/base/text_utils.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_format.h"
#include "reports/finance/recibo_layout.h"
#include "reports/reports_exceptions.h"
#include "reports/sales/periodo_relatorio.h"

namespace talvex::reports {

using namespace talvex::report;

VendaPrazo LerVendaPrazo(TDBConnection& conexao, int codVenda) {
    VendaPrazo v;
    TDBQuery venda(&conexao);
    venda.SQL.SetText(QStringLiteral(
        R"(select v."CODVENDA", v."CODCLI", v."DATA", c."NOME", cv."NOME" as vendedor, c."RUA", c."CEP", c."CPF", )"
        R"(c."RG", c."TEL", coalesce(cid."DESCRICAO", c."CIDADE") as cidade, coalesce(cid."UF", c."UF") as uf )"
        R"(from "VENDAS" v left join "CADCLI" c on c."CODCLI" = v."CODCLI" )"
        R"(left join "CADCIDADE" cid on cid."CODCIDADE" = c."CODCIDADE" )"
        R"(left join "CADVEND" cv on cv."CODVEND" = v."CODVEND" where v."CODVENDA" = :codvenda)"));
    venda.ParamByName(QStringLiteral("codvenda")).SetAsInteger(codVenda);
    venda.Open();
    if (venda.IsEmpty())
        throw ERelatorio(
            QStringLiteral("A saída %1 não foi encontrada. Pesquise a venda novamente.").arg(codVenda));
    v.CodVenda = codVenda;
    v.CodCli = venda.FieldByName(QStringLiteral("CODCLI")).AsInteger();
    v.Data = venda.FieldByName(QStringLiteral("DATA")).AsDate();
    v.Nome = TextoCampo(venda, "NOME");
    v.Vendedor = TextoCampo(venda, "vendedor");
    v.Rua = TextoCampo(venda, "RUA");
    v.Cidade = TextoCampo(venda, "cidade");
    v.UF = TextoCampo(venda, "uf");
    v.CEP = TextoCampo(venda, "CEP");
    v.CPF = TextoCampo(venda, "CPF");
    v.RG = TextoCampo(venda, "RG");
    v.Tel = TextoCampo(venda, "TEL");

    TDBQuery parcelas(&conexao);
    parcelas.SQL.SetText(QStringLiteral(
        R"(select "PARCELA", "VCTO", "VALOR", "VALORPAGO", "TIPOPAGTO", "PAGTOEFETIVADO", "NF" )"
        R"(from "VCTOVENDA" where "CODVENDA" = :codvenda order by "PARCELA", "VCTO")"));
    parcelas.ParamByName(QStringLiteral("codvenda")).SetAsInteger(codVenda);
    parcelas.Open();
    if (!parcelas.IsEmpty()) {
        parcelas.First();
        v.EntradaPaga = TextoCampo(parcelas, "PAGTOEFETIVADO") == QLatin1String("S");
        v.TipoPagtoEntrada = TextoCampo(parcelas, "TIPOPAGTO");
        v.ValorPagoEntrada = ValorCampo(parcelas, "VALORPAGO");
    }
    const int entrada = v.EntradaPaga ? 1 : 0;
    for (parcelas.First(); !parcelas.Eof(); parcelas.Next()) {
        VendaPrazo::Parcela p;
        p.Numero = parcelas.FieldByName(QStringLiteral("PARCELA")).AsInteger();
        v.TotalParcelas = std::max(v.TotalParcelas, p.Numero);
        if (p.Numero <= entrada)
            continue;
        p.Vencimento = parcelas.FieldByName(QStringLiteral("VCTO")).AsDate();
        p.Valor = ValorCampo(parcelas, "VALOR");
        p.NF = TextoCampo(parcelas, "NF");
        v.Parcelas << p;
    }
    std::stable_sort(v.Parcelas.begin(), v.Parcelas.end(),
                     [](const VendaPrazo::Parcela& a, const VendaPrazo::Parcela& b) {
                         return a.Vencimento < b.Vencimento;
                     });
    return v;
}

QString DocumentoComprador(const QString& cpf) {
    if (cpf.trimmed().isEmpty())
        return QStringLiteral("CPF/CNPJ: ISENTO");
    return (EhCPF(cpf) ? QStringLiteral("CPF: ") : QStringLiteral("CNPJ: ")) + cpf;
}

QString RegistroComprador(const QString& cpf, const QString& rg) {
    if (rg.trimmed().isEmpty())
        return QStringLiteral("RG/IE: ISENTO");
    // Without a tax id the person's kind is unknown: the registration's own digits decide.
    const bool pessoaFisica = cpf.trimmed().isEmpty() ? EhCPF(rg) : EhCPF(cpf);
    return (pessoaFisica ? QStringLiteral("RG: ") : QStringLiteral("IE: ")) + rg;
}

Tfrmrelvendacarne::Tfrmrelvendacarne(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

Report& Tfrmrelvendacarne::Montar(int codVenda, int codEmpresa) {
    m_venda = LerVendaPrazo(Conexao(), codVenda);
    m_titulo =
        talvex::data::OpcoesDaEmpresa::Ler(Conexao(), codEmpresa).Texto(QStringLiteral("OPCAO_TITULO_CARNE"));
    Report& r = NovoRelatorio(QStringLiteral("Carnê"));
    m_relatorio = &r;
    r.DefaultFont = FonteArial(8);
    // Each coupon twice, side by side: the grid's two cells take the same instalment.
    r.OnNeedData = [this](int recNo) { return recNo <= 2 * int(m_venda.Parcelas.size()); };
    ReportBand* cupom = r.AddBand(BandType::btDetail, 245 * MmPorUnidade);
    cupom->Columns = 2;
    cupom->ColumnWidth = 718 * MmPorUnidade / 2;
    const double w = cupom->ColumnWidth - 3;
    auto moldura = [&](double topo, double altura) {
        auto* s = cupom->Add<ReportShape>(0, topo, w, altura);
        s->Shape = ReportShape::Kind::Rectangle;
    };
    moldura(0, 8);
    moldura(8, 17);
    moldura(25, 12);
    moldura(37, 8);
    auto* titulo = Rotulo(cupom, 1, 1.5, w - 2, m_titulo, true, Qt::AlignHCenter);
    titulo->Font = FonteArial(9, true);
    auto* cliente = Rotulo(cupom, 1, 9, w - 2, QString(), true);
    auto* nome = cupom->Add<ReportMemo>(1, 13.5, w - 2, 11);
    nome->Font = FonteArial(8, true);
    nome->Alignment = Qt::AlignJustify | Qt::AlignTop;
    nome->AutoExpand = false;
    const double passo = (w - 2) / 5;
    const char* const legendas[] = {"Emissão", "Parcela", "Nota", "Pedido", "Vencimento"};
    std::vector<ReportLabel*> valores;
    for (int i = 0; i < 5; ++i) {
        Rotulo(cupom, 1 + i * passo, 26, passo, QString::fromUtf8(legendas[i]), true, Qt::AlignHCenter);
        valores.push_back(Rotulo(cupom, 1 + i * passo, 31, passo, QString(), false, Qt::AlignHCenter));
    }
    Rotulo(cupom, 1, 39, 45, QStringLiteral("Valor do documento: "), true);
    auto* valor = Rotulo(cupom, 46, 39, w - 47, QString(), true, Qt::AlignRight);
    cupom->OnBeforePrint = [this, &r, cliente, nome, valores, valor](ReportBand&, bool&) {
        const VendaPrazo& v = m_venda;
        const VendaPrazo::Parcela& p = v.Parcelas[(r.RecNo() - 1) / 2];
        cliente->Caption =
            QStringLiteral("Cliente: ") + QStringLiteral("%1").arg(v.CodCli, 6, 10, QLatin1Char('0'));
        nome->Lines = QStringList{v.Nome};
        valores[0]->Caption = v.Data.toString(QStringLiteral("dd/MM/yyyy"));
        valores[1]->Caption =
            QString::number(p.Numero) + QStringLiteral(" / ") + QString::number(v.TotalParcelas);
        valores[2]->Caption = p.NF;
        valores[3]->Caption = QString::number(v.CodVenda);
        valores[4]->Caption = p.Vencimento.toString(QStringLiteral("dd/MM/yyyy"));
        valor->Caption = Moeda(p.Valor);
    };
    return r;
}

Tfrmrelvendacontrato::Tfrmrelvendacontrato(TDBConnection& conexao, const TDataSet& empresa,
                                           TCustomIniFile& ini)
    : Impresso(conexao, empresa, ini) {}

Report& Tfrmrelvendacontrato::Montar(int codVenda, int codEmpresa) {
    m_venda = LerVendaPrazo(Conexao(), codVenda);
    const VendaPrazo& v = m_venda;
    const auto opcoes = talvex::data::OpcoesDaEmpresa::Ler(Conexao(), codEmpresa);
    Report& r = NovoRelatorio(QStringLiteral("Contrato de Abertura de Crédito"));
    m_relatorio = &r;
    r.DefaultFont = FonteArial(8);
    const double largura = r.Page.PrintableWidth();
    // 15 pixels of the layout's font.
    const double corpo = 15 * 72.0 / 96;

    ReportBand* titulo = r.AddBand(BandType::btTitle, 8);
    titulo->Borders.Bottom = true;
    Rotulo(titulo, 0, 1, 90, opcoes.Texto(QStringLiteral("OPCAO_TITULO_CARNE")), true)->Font =
        FonteArial(11, true);
    Rotulo(titulo, 90, 1, largura - 90,
           QStringLiteral("Contrato de Abertura de Crédito Número: ") + QString::number(v.CodVenda), true,
           Qt::AlignRight)
        ->Font = FonteArial(11, true);

    const QStringList vendedora = opcoes.Texto(QStringLiteral("OPCAO_CONTRATO_VENDEDORA"))
                                      .split(u'\n')
                                      .replaceInStrings(QStringLiteral("\r"), QString());
    ReportBand* partes = r.AddBand(BandType::btTitle, 52);
    auto linha = [&](double x, double y, double wl, const QString& t, Qt::Alignment a = Qt::AlignLeft) {
        auto* l = Rotulo(partes, x, y, wl, t, false, a);
        l->Font = FonteArial(corpo);
        l->Height = 5.5;
    };
    const double meia = largura / 2;
    linha(0, 1, meia, QStringLiteral("Vendedor: ") + v.Vendedor);
    for (int i = 0; i < vendedora.size() && i < 4; ++i)
        linha(0, 7 + 6 * i, meia, vendedora.at(i), i == 0 ? Qt::AlignHCenter : Qt::AlignLeft);
    linha(meia, 1, meia, v.Data.toString(QStringLiteral("dd/MM/yyyy")), Qt::AlignRight);
    const QStringList comprador{QStringLiteral("Comprador: ") + QString::number(v.CodCli),
                                QStringLiteral("Cliente: ") + v.Nome,
                                v.Rua,
                                v.Cidade + QStringLiteral(" - ") + v.UF + QStringLiteral("  ") + v.CEP,
                                DocumentoComprador(v.CPF) + QStringLiteral("   ") +
                                    RegistroComprador(v.CPF, v.RG),
                                QStringLiteral("Telefone: ") + v.Tel};
    for (int i = 0; i < comprador.size(); ++i)
        linha(meia, 7 + 7.5 * i, meia, comprador.at(i));

    ReportBand* clausulas = r.AddBand(BandType::btDetail, 8);
    auto* texto = clausulas->Add<ReportMemo>(0, 1, largura, 6);
    texto->Font = FonteArial(corpo);
    texto->Alignment = Qt::AlignJustify | Qt::AlignTop;
    texto->Lines = opcoes.Texto(QStringLiteral("OPCAO_CLAUSULAS_VENDA")).split(u'\n');

    ReportSubDetail* condicoes = r.AddSubDetail();
    condicoes->OnNeedData = [this](int recNo) { return recNo <= int(m_venda.Parcelas.size()); };
    ReportBand* cabecalho = condicoes->AddBand(BandType::btHeader, 17);
    cabecalho->Borders.Top = true;
    Rotulo(cabecalho, 0, 1, 80, QStringLiteral(" Condições de Venda"), true);
    Rotulo(cabecalho, 0, 6, largura,
           v.EntradaPaga ? QStringLiteral("Valor recebido em ") + v.TipoPagtoEntrada + QStringLiteral(": ") +
                               ReportFormat::FormatCurrency(v.ValorPagoEntrada.toDouble())
                         : QString());
    Rotulo(cabecalho, 0, 11.5, 20, QStringLiteral("Parcela"), true, Qt::AlignHCenter);
    Rotulo(cabecalho, 22, 11.5, 30, QStringLiteral("Vencimento"), true);
    Rotulo(cabecalho, 54, 11.5, 30, QStringLiteral("Valor"), true, Qt::AlignRight);
    ReportBand* parcela = condicoes->AddBand(BandType::btDetail, 5);
    auto* pNum = Rotulo(parcela, 0, 0.5, 20, QString(), true, Qt::AlignHCenter);
    auto* pVcto = Rotulo(parcela, 22, 0.5, 30, QString(), true);
    auto* pValor = Rotulo(parcela, 54, 0.5, 30, QString(), true, Qt::AlignRight);
    parcela->OnBeforePrint = [this, condicoes, pNum, pVcto, pValor](ReportBand&, bool&) {
        const VendaPrazo::Parcela& p = m_venda.Parcelas[condicoes->RecNo() - 1];
        pNum->Caption = QString::number(p.Numero);
        pVcto->Caption = p.Vencimento.toString(QStringLiteral("dd/MM/yyyy"));
        pValor->Caption = Moeda(p.Valor);
    };

    ReportBand* assinaturas = r.AddBand(BandType::btSummary, 40);
    Rotulo(assinaturas, 0, 14, 70, QString(26, u'_'), false, Qt::AlignHCenter);
    Rotulo(assinaturas, 0, 19, 70, QStringLiteral("COMPRADOR (A)"), true, Qt::AlignHCenter);
    Rotulo(assinaturas, 75, 14, 60, QString(26, u'_'));
    Rotulo(assinaturas, 75, 19, 60, QStringLiteral("Nome :"));
    Rotulo(assinaturas, 75, 24, 60, QStringLiteral("RG :"));
    Rotulo(assinaturas, 140, 14, largura - 140, QString(24, u'_'));
    Rotulo(assinaturas, 140, 19, largura - 140, QStringLiteral("Nome :"));
    Rotulo(assinaturas, 140, 24, largura - 140, QStringLiteral("RG :"));
    return r;
}

} // namespace talvex::reports
