// The fiscal steps of the shop's road: the first sale's NF-e through the sales desk's road (filled, signed,
// checked against the schema, authorised by the loopback authority, saved as nfeProc, its DANFE written and
// read back), the second sale as NFC-e with its QR code on the receipt printer, then a correction letter for
// the NF-e and the cancellation of the third sale through the desk's operations, with its stock and
// receivables given back.

#include "cenario.h"
#include "emissao_simulada.h"

#include "data/tdm.h"
#include "device_support.h"
#include "escpos_decoder.h"
#include "fiscaltables/operacoes_nfe.h"
#include "host/component_host.h"
#include "host/familia_nfe.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/connection.h"
#include "qstring_print.h"
#include "sales/estrada_nfe.h"
#include "sales/operacoes_nfe_estrada.h"
#include "test_paths.h"
#include "tests/platform/report/report_tools.h"
#include "tests/sales/consultas_do_modulo.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QUuid>
#include <gtest/gtest.h>
#include <numeric>

namespace talvex::test {

namespace {

// A session of its own with the login of the data module's work connection: it sees only what was committed.
QVariant comitado(const Cenario& c, const QString& sql, const QVariantMap& params = {}) {
    const TDBConnection& t = *c.dm->ZConnectionDB;
    TDBConnection s(QStringLiteral("passo45-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    s.HostName = t.HostName;
    s.Port = t.Port;
    s.Database = t.Database;
    s.User = t.User;
    s.Password = t.Password;
    s.Connect();
    const QVariant v = s.ExecSQLScalar(sql, params);
    s.Rollback();
    return v;
}

QString colunaVenda(const Cenario& c, int codVenda, const char* coluna) {
    const QVariant v = comitado(
        c, QStringLiteral(R"(select "%1" from "VENDAS" where "CODVENDA" = :c)").arg(QLatin1String(coluna)),
        {{QStringLiteral("c"), codVenda}});
    return v.isNull() ? QString() : v.toString().trimmed();
}

int contar(const Cenario& c, const char* tabela, int codVenda) {
    return comitado(c,
                    QStringLiteral(R"(select count(*) from "%1" where "CODVENDA" = :c)")
                        .arg(QLatin1String(tabela)),
                    {{QStringLiteral("c"), codVenda}})
        .toInt();
}

// The stock of the scenario's products together.
double estoque(const Cenario& c) {
    double soma = 0;
    for (const Cenario::ProdutoCenario& p : c.produtos)
        soma += comitado(c, QStringLiteral(R"(select "ESTOQUE" from "CADPROD" where "CODPROD" = :p)"),
                         {{QStringLiteral("p"), p.cod}})
                    .toDouble();
    return soma;
}

double quantidadeVendida(const Cenario& c, int codVenda) {
    return comitado(c,
                    QStringLiteral(R"(select coalesce(sum("ITEMVEN_QTDE"), 0) from "ITEMVENDA" )"
                                   R"(where "CODVENDA" = :v)"),
                    {{QStringLiteral("v"), codVenda}})
        .toDouble();
}

QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The one file under the folder whose name ends so; empty when there is none.
QString acharArquivo(const QString& pasta, const QString& final) {
    QStringList achados;
    for (QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString f = it.next();
        if (f.endsWith(final))
            achados << f;
    }
    EXPECT_LE(achados.size(), 1) << achados.join(u' ').toStdString();
    return achados.value(0);
}

QString elemento(const QByteArray& xml, const QString& nome) {
    const QRegularExpression re(
        QStringLiteral("<(?:\\w+:)?%1(?:\\s[^>]*)?>([^<]*)</(?:\\w+:)?%1>").arg(nome));
    return re.match(QString::fromUtf8(xml)).captured(1);
}

// xmllint against the shipped schema: empty when the file is valid, else what the checker said.
QString conferirSchema(const QString& arquivo, const QString& xsd) {
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"),
                                        schemaPath(QStringLiteral("nfe/PL_010_V1.30/")) + xsd, arquivo});
    if (!p.waitForFinished(60000))
        return QStringLiteral("xmllint não terminou");
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError());
}

QString moeda(const QString& valorXml) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valorXml.toDouble(), 'f', 2);
}

// Dialog answers the steps expect; anything else fails the step with what was shown.
struct Dialogos {
    ScopedScriptedDialogs d;
    Dialogos() {
        d->OnUnscripted = [this](const QString& problema) {
            ADD_FAILURE() << "diálogo inesperado: " << problema.toStdString()
                          << " | mostrados: " << d->Messages().join(QStringLiteral(" | ")).toStdString();
        };
    }
};

void emitirNFe(Cenario& c, Dialogos& dlg, int codVenda) {
    sales::EstradaNFe estrada(sales::DadosEstradaNFe::Das(talvex::test::consultasNFeDoModulo(c.dm.get()),
                                                          c.host->Familia<host::FamiliaNFe>()),
                              *c.host);
    dlg.d->Answer(mrNo); // "Deseja enviar E-mail?"
    EmissaoSimulada::CriarEnviar(estrada, {codVenda}, false);
    EXPECT_EQ(dlg.d->Pending(), 0) << dlg.d->Messages().join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(colunaVenda(c, codVenda, "STATUS_COD_ENV"), QStringLiteral("100"))
        << colunaVenda(c, codVenda, "STATUS_NF").toStdString() << " | "
        << dlg.d->Messages().join(QStringLiteral(" | ")).toStdString();
}

} // namespace

void Passo4(Cenario& c) {
    ASSERT_TRUE(c.dm) << "sem o módulo de dados do login";
    ASSERT_GT(c.vendaNfe.codVenda, 0);
    ASSERT_GT(c.vendaNfce.codVenda, 0);
    c.emissao = std::make_shared<EmissaoSimulada>();
    EmissaoSimulada& e = *c.emissao;
    ASSERT_NO_THROW(e.PrepararEmpresa(*c.dm->Ini, *c.dm->ZQEmpresa, c.dm->EmpresaAtual().CNPJ));
    Dialogos dlg;

    // NF-e of the first sale.
    const int cod = c.vendaNfe.codVenda;
    ASSERT_NO_FATAL_FAILURE(emitirNFe(c, dlg, cod));
    c.chaveNfe = colunaVenda(c, cod, "CHAVE");
    c.protocoloNfe = colunaVenda(c, cod, "NF_PROT");
    ASSERT_TRUE(QRegularExpression(QStringLiteral("^NFe\\d{44}$")).match(c.chaveNfe).hasMatch())
        << c.chaveNfe.toStdString();
    const QString chave = c.chaveNfe.mid(3);
    EXPECT_FALSE(c.protocoloNfe.isEmpty());
    EXPECT_GT(colunaVenda(c, cod, "NF").toInt(), 0);
    EXPECT_FALSE(colunaVenda(c, cod, "DATA_NF_RECTO").isEmpty());
    EXPECT_EQ(e.Autoridade().autorizadas(), QStringList{chave});
    // The authority received one signed document, checked by its schema and signature.
    EXPECT_EQ(e.Autoridade().documentosRecebidos().size(), 1);
    // Printed once on the shop's printer (a PDF printer file here), besides the PDF copy below.
    EXPECT_EQ(e.DANFE().Impressoes, 1);
    EXPECT_TRUE(QFileInfo(e.DANFE().ArquivoImpressora).size() > 0);

    // Saved as nfeProc where the program saves it: the desk's own locator finds it.
    {
        sales::EstradaNFe estrada(sales::DadosEstradaNFe::Das(talvex::test::consultasNFeDoModulo(c.dm.get()),
                                                              c.host->Familia<host::FamiliaNFe>()),
                                  *c.host);
        ASSERT_TRUE(estrada.CarregarSaida(QString::number(cod)));
        ASSERT_TRUE(estrada.CarregarXMLSaidaAtual()) << dlg.d->Messages().join(u'|').toStdString();
        c.nfeProc = lerArquivo(estrada.CaminhoXML());
        EXPECT_TRUE(estrada.CaminhoXML().startsWith(e.PastaSalvar())) << estrada.CaminhoXML().toStdString();
        EXPECT_EQ(conferirSchema(estrada.CaminhoXML(), QStringLiteral("procNFe_v4.00.xsd")), QString());
    }
    ASSERT_TRUE(c.nfeProc.contains("<nfeProc")) << c.nfeProc.left(200).toStdString();
    EXPECT_EQ(elemento(c.nfeProc, QStringLiteral("chNFe")), chave);
    EXPECT_EQ(elemento(c.nfeProc, QStringLiteral("nProt")), c.protocoloNfe);
    EXPECT_TRUE(c.nfeProc.contains("<cStat>100</cStat>"));
    EXPECT_EQ(elemento(c.nfeProc, QStringLiteral("CNPJ")), c.dm->EmpresaAtual().CNPJ);

    // The DANFE, as the road wrote it: its text and the key's bar code read back by independent tools.
    const QString pdf = acharArquivo(e.PastaSalvar(), chave + QStringLiteral("-nfe.pdf"));
    ASSERT_FALSE(pdf.isEmpty()) << "DANFE não gerado";
    c.danfeTexto = reporttest::pdfText(pdf);
    QString semEspacos = c.danfeTexto;
    semEspacos.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(semEspacos.contains(chave)) << c.danfeTexto.toStdString();
    for (const auto& m : QRegularExpression(QStringLiteral("<xProd>([^<]*)</xProd>"))
                             .globalMatch(QString::fromUtf8(c.nfeProc))) {
        SCOPED_TRACE(m.captured(1).toStdString());
        EXPECT_TRUE(c.danfeTexto.contains(m.captured(1)));
    }
    for (const QString& total : {QStringLiteral("vProd"), QStringLiteral("vDesc"), QStringLiteral("vNF")}) {
        const QRegularExpression re(QStringLiteral("<ICMSTot>.*<%1>([^<]*)</%1>").arg(total),
                                    QRegularExpression::DotMatchesEverythingOption);
        const QString valor = re.match(QString::fromUtf8(c.nfeProc)).captured(1);
        SCOPED_TRACE(total.toStdString() + " " + valor.toStdString());
        ASSERT_FALSE(valor.isEmpty());
        EXPECT_TRUE(c.danfeTexto.contains(moeda(valor)));
    }
    const QStringList barras = reporttest::pdfBarcodes(pdf, 1, e.Pasta());
    EXPECT_TRUE(barras.contains(QStringLiteral("CODE-128:") + chave)) << barras.join(u' ').toStdString();

    // NFC-e of the second sale, its receipt on the loopback printer.
    const int codNfce = c.vendaNfce.codVenda;
    {
        sales::EstradaNFe estrada(sales::DadosEstradaNFe::Das(talvex::test::consultasNFeDoModulo(c.dm.get()),
                                                              c.host->Familia<host::FamiliaNFe>()),
                                  *c.host);
        dlg.d->Answer(mrNo); // "Deseja enviar E-mail?"
        EmissaoSimulada::CriarEnviar(estrada, {codNfce}, true);
        EXPECT_EQ(dlg.d->Pending(), 0) << dlg.d->Messages().join(QStringLiteral(" | ")).toStdString();
    }
    ASSERT_EQ(colunaVenda(c, codNfce, "C_STAT_CFE"), QStringLiteral("100"))
        << colunaVenda(c, codNfce, "X_MOTIVO_CFE").toStdString() << " | "
        << dlg.d->Messages().join(QStringLiteral(" | ")).toStdString();
    c.chaveNfce = colunaVenda(c, codNfce, "CHAVE_CFE");
    ASSERT_TRUE(QRegularExpression(QStringLiteral("^NFe\\d{44}$")).match(c.chaveNfce).hasMatch())
        << c.chaveNfce.toStdString();
    const QString chaveNfce = c.chaveNfce.mid(3);
    EXPECT_EQ(chaveNfce.mid(20, 2), QStringLiteral("65"));
    EXPECT_GT(colunaVenda(c, codNfce, "N_CFE").toInt(), 0);
    EXPECT_FALSE(colunaVenda(c, codNfce, "NFCE_PROT").isEmpty());
    // The NF-e columns of the NFC-e sale stay untouched.
    EXPECT_EQ(colunaVenda(c, codNfce, "CHAVE"), QString());
    {
        sales::EstradaNFe estrada(sales::DadosEstradaNFe::Das(talvex::test::consultasNFeDoModulo(c.dm.get()),
                                                              c.host->Familia<host::FamiliaNFe>()),
                                  *c.host);
        estrada.SetModeloDF(RUVeNFeConversao::TDFeModeloDF::moNFCe);
        ASSERT_TRUE(estrada.CarregarSaida(QString::number(codNfce)));
        ASSERT_TRUE(estrada.CarregarXMLSaidaAtual()) << dlg.d->Messages().join(u'|').toStdString();
        c.nfceProc = lerArquivo(estrada.CaminhoXML());
        EXPECT_EQ(conferirSchema(estrada.CaminhoXML(), QStringLiteral("procNFe_v4.00.xsd")), QString());
    }
    ASSERT_TRUE(c.nfceProc.contains("<nfeProc"));
    const QString qrXml = elemento(c.nfceProc, QStringLiteral("qrCode")).trimmed();
    EXPECT_TRUE(qrXml.startsWith(QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=") +
                                 chaveNfce))
        << qrXml.toStdString();

    // The receipt printer decodes what it got: one QR code, the NFC-e's URL with its key, then the cut.
    QStringList cupom;
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < 5000) {
        cupom = decodeEscPos(e.Impressora().waitFor(1, 200));
        if (!cupom.filter(QRegularExpression(QStringLiteral("^cut:"))).isEmpty())
            break;
    }
    const QStringList qrs = cupom.filter(QRegularExpression(QStringLiteral("^qr:")));
    ASSERT_EQ(qrs.size(), 1) << cupom.join(u'\n').toStdString();
    c.qrCodeNfce = qrs.first().section(u':', 2);
    EXPECT_EQ(c.qrCodeNfce, qrXml);
    c.cupomTexto = cupom.join(u'\n');
    EXPECT_FALSE(cupom.filter(QRegularExpression(QStringLiteral("^unknown:"))).size() > 0)
        << c.cupomTexto.toStdString();
}

void Passo5(Cenario& c) {
    ASSERT_TRUE(c.emissao) << "o passo 4 não preparou a emissão";
    ASSERT_GT(c.vendaCancelada.codVenda, 0);
    EmissaoSimulada& e = *c.emissao;
    Dialogos dlg;
    const int codNfe = c.vendaNfe.codVenda;
    const int codCanc = c.vendaCancelada.codVenda;

    // Correction letter of the first NF-e: sequence 1, registered, its columns stored; the NF-e stays in
    // force.
    const QString correcao = QStringLiteral("Complemento do endereço de entrega: fundos, portão azul");
    {
        sales::EstradaNFe estrada(sales::DadosEstradaNFe::Das(talvex::test::consultasNFeDoModulo(c.dm.get()),
                                                              c.host->Familia<host::FamiliaNFe>()),
                                  *c.host);
        estrada.SetModeloDF(RUVeNFeConversao::TDFeModeloDF::moNFe);
        estrada.ConfigurarEmissaoDF();
        auto ligacao = sales::EstradaOperacoesDaMesa(estrada, {});
        sales::OperacoesNFe operacoes(*ligacao);
        dlg.d->AnswerInput(correcao);
        operacoes.CartaCorrecao(codNfe);
        EXPECT_EQ(dlg.d->Pending(), 0) << dlg.d->Messages().join(QStringLiteral(" | ")).toStdString();
    }
    const auto eventos = e.Autoridade().eventosRecebidos();
    ASSERT_EQ(eventos.size(), 1u) << dlg.d->Messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(eventos[0].tpEvento, QStringLiteral("110110"));
    EXPECT_EQ(eventos[0].nSeqEvento, QStringLiteral("1"));
    EXPECT_EQ(eventos[0].chNFe, c.chaveNfe.mid(3));
    EXPECT_TRUE(eventos[0].registrado);
    c.cceProc = eventos[0].evento.toUtf8();
    EXPECT_EQ(colunaVenda(c, codNfe, "NSEQEVENTO_CCE"), QStringLiteral("1"));
    EXPECT_EQ(colunaVenda(c, codNfe, "IDLOTE_CCE"), QStringLiteral("1"));
    EXPECT_EQ(colunaVenda(c, codNfe, "CSTAT_CCE"), QStringLiteral("128"));
    EXPECT_EQ(colunaVenda(c, codNfe, "XCORRECAO_CCE"), correcao);
    EXPECT_FALSE(colunaVenda(c, codNfe, "XMOTIVO_CCE").isEmpty());
    EXPECT_FALSE(colunaVenda(c, codNfe, "DHREGEVENTO_CCE").isEmpty());
    EXPECT_EQ(colunaVenda(c, codNfe, "STATUS_COD_ENV"), QStringLiteral("100"));

    // The third sale goes out as NF-e first.
    ASSERT_NO_FATAL_FAILURE(emitirNFe(c, dlg, codCanc));
    c.chaveCancelada = colunaVenda(c, codCanc, "CHAVE");
    const double estoqueAntes = estoque(c);
    const double vendido = quantidadeVendida(c, codCanc);
    ASSERT_GT(vendido, 0.0);
    ASSERT_GT(contar(c, "VCTOVENDA", codCanc), 0) << "a venda a cancelar não tem parcelas";
    const int parcelasOutras = contar(c, "VCTOVENDA", codNfe);

    // Cancellation through the desk's operations: the batch is processed (128), then the query of that sale
    // records the cancellation and its effects.
    {
        sales::EstradaNFe estrada(sales::DadosEstradaNFe::Das(talvex::test::consultasNFeDoModulo(c.dm.get()),
                                                              c.host->Familia<host::FamiliaNFe>()),
                                  *c.host);
        estrada.SetModeloDF(RUVeNFeConversao::TDFeModeloDF::moNFe);
        estrada.ConfigurarEmissaoDF();
        auto ligacao = sales::EstradaOperacoesDaMesa(estrada, {});
        sales::OperacoesNFe operacoes(*ligacao);
        dlg.d->AnswerInput(QStringLiteral("Cliente desistiu da compra"));
        operacoes.Cancelamento(codCanc);
        EXPECT_EQ(dlg.d->Pending(), 0) << dlg.d->Messages().join(QStringLiteral(" | ")).toStdString();
    }
    const auto depois = e.Autoridade().eventosRecebidos();
    ASSERT_EQ(depois.size(), 2u) << dlg.d->Messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(depois[1].tpEvento, QStringLiteral("110111"));
    EXPECT_EQ(depois[1].chNFe, c.chaveCancelada.mid(3));
    EXPECT_TRUE(depois[1].registrado);
    c.cancelamentoProc = depois[1].evento.toUtf8();
    // After the processed batch (128) the desk queried that sale only, and the query's answer was stored.
    const auto pedidos = e.Simulador().requisicoes();
    ASSERT_FALSE(pedidos.empty());
    EXPECT_TRUE(pedidos.back().dados.contains(QStringLiteral("consSitNFe")));
    EXPECT_TRUE(pedidos.back().dados.contains(c.chaveCancelada.mid(3)));
    EXPECT_FALSE(pedidos[pedidos.size() - 2].dados.contains(QStringLiteral("consSitNFe")));
    EXPECT_EQ(colunaVenda(c, codCanc, "STATUS_COD_ENV"), QStringLiteral("101"))
        << colunaVenda(c, codCanc, "STATUS_NF").toStdString();
    EXPECT_EQ(colunaVenda(c, codCanc, "IDLOTE_CCE"), QStringLiteral("1"));

    // Stock and receivables come back: the items' quantity in, the instalments and their entries gone, the
    // other sales' instalments kept.
    EXPECT_DOUBLE_EQ(estoque(c), estoqueAntes + vendido);
    EXPECT_DOUBLE_EQ(
        estoque(c), std::accumulate(c.estoqueAposVendas.cbegin(), c.estoqueAposVendas.cend(), 0.0) + vendido);
    for (const char* t : {"VCTOVENDA", "ITEMCC", "DESPCAIXA"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(contar(c, t, codCanc), 0);
    }
    EXPECT_EQ(contar(c, "VCTOVENDA", codNfe), parcelasOutras);
    EXPECT_EQ(colunaVenda(c, codCanc, "FINANCEIRO_EFETIVADO"), QStringLiteral("false"));
    EXPECT_EQ(colunaVenda(c, codCanc, "CODFORMAPAGTO"), QString());
    // The NF-e of the first sale is still in force.
    EXPECT_EQ(colunaVenda(c, codNfe, "STATUS_COD_ENV"), QStringLiteral("100"));
}

} // namespace talvex::test
