/*
 * Prints receipts through a virtual printer that writes into a file, then judges the bytes in two
 * ways: against stored golden files, and through a decoder that turns them into tagged lines such
 * as text:, qr:, cut: and region:. Cupom wires printer, component and receipt together; a test
 * usually loads a fixture into the component's list, changes the document or the settings, calls
 * one print method and reads the file back. The changes have to come before the print call,
 * because that call is what writes the file. The failure table follows the same path, but expects
 * an exception with an exact message and a file without a single byte.
 */
#include "fiscal/nfe/print/danfce_escpos.h"

#include "../ida_e_volta.h"
#include "components/ruve_pos_printer.h"
#include "fiscal/dfe/configuracoes.h"
#include "fiscal/dfe/dfe_exceptions.h"
#include "fiscal/nfe/evento_nfe.h"
#include "fiscal/nfe/inut_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_det.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_proc.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "platform/xml/xml_util.h"

#include "escpos_decoder.h"
#include "golden.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <functional>
#include <gtest/gtest.h>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace danfce_escpos_test {

namespace {

// A fixed offset of -10800 seconds instead of a named zone: the times set with it do not depend on
// the machine's zone, on its zone database or on daylight saving.
const QTimeZone kBrasilia(-3 * 3600);

// A receipt printer writing into a file (the virtual printer), the receipt linked to it and to an NF-e
// component.
struct Cupom {
    // Declaration order matters: arquivo is computed from dir, so dir has to be built first.
    // Members are destroyed in reverse, so the folder and the printed file go away after the
    // printer that writes there.
    QTemporaryDir dir;
    QString arquivo = dir.filePath("impressora.bin");
    // Printer and component come before the receipt that points at them, so both are still alive
    // when danfe is destroyed.
    TRUVePosPrinter impressora;
    TRUVeNFe componente;
    TRUVeNFeDANFeESCPOS danfe;

    // Condensed columns 42, 48 or 64 (normal 32, 36 or 48); 0 prints without a condensed font on 48 normal
    // columns.
    explicit Cupom(int colunasCondensadas = 48) {
        impressora.SetModelo(TRUVePosPrinterModelo::ppEscPosEpson);
        impressora.PaginaDeCodigo = TRUVePosPaginaCodigo::pc850;
        impressora.Device.PastaArquivos = dir.path();
        // The port has to name the same file that bytes() reads, otherwise each test would see an
        // empty printout.
        impressora.SetPorta("FILE:" + arquivo);
        // Integer arithmetic from left to right: 64 gives 48, 48 gives 36, and 42 gives 126 / 4,
        // cut to 31. Zero needs its own branch, since the formula would leave a printer with no
        // columns at all.
        impressora.ColunasFonteNormal = colunasCondensadas == 0 ? 48 : colunasCondensadas * 3 / 4;
        danfe.SuportaCondensado = colunasCondensadas != 0;
        danfe.SetPosPrinter(&impressora);
        danfe.SetRUVeNFe(&componente);
    }
    // Breaks the link to the component while both objects are whole. The link to the printer is
    // left to the receipt's own destructor, a path that ImpressoraDestruida checks.
    ~Cupom() { danfe.SetRUVeNFe(nullptr); }

    // Appends a new document to the component's list and fills it from the fixture. The reference
    // points at the list's own element, so what a test changes through it is what a print method
    // called without a document will find.
    TNFe& carregar(const char* fixture) {
        TNFe& n = componente.NotasFiscais().Add()->NFe();
        // The qualified name is required: the parameter is also called fixture and hides the
        // function.
        nfe_teste::ler(n, nfe_teste::fixture(fixture));
        return n;
    }
    // Reads the file afresh on each call. A file that does not exist or cannot be opened gives an
    // empty array, which is how the failure tests recognise that nothing was printed.
    QByteArray bytes() const {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList decodificado() const { return decodeEscPos(bytes()); }
    QString texto() const { return escPosPlainText(bytes()); }
};

// Keeps the order of the printout, so the first region found is the first one printed. Without a
// match the list is empty, which lets the same helper count entries and prove their absence.
QStringList comPrefixo(const QStringList& l, const QString& prefixo) {
    QStringList out;
    for (const QString& s : l)
        if (s.startsWith(prefixo))
            out << s;
    return out;
}

// The printed line holding the text, with its alignment and fonts as the decoder reads them.
QString linhaCom(const QStringList& d, const QString& trecho) {
    for (const QString& s : d)
        if (s.startsWith("text:") && s.contains(trecho))
            return s;
    // A null string makes the comparison in the calling test fail with a readable message.
    return QString();
}

// Turns a loaded fixture into an authorised sale: normal emission, a protocol, a receipt time and
// status 100. The time is 48 seconds after the 15:32:17 at which the fixture was issued, so a
// printout that mixes up the two times is noticed.
void autorizar(TNFe& n) {
    n.Ide.tpEmis = TRUVeTipoEmissao::teNormal;
    n.procNFe().nProt = QStringLiteral("141200000012345");
    n.procNFe().dhRecbto = QDateTime(QDate(2020, 3, 11), QTime(15, 33, 5), kBrasilia);
    n.procNFe().cStat = 100;
}

// One row of the sale table. colunas goes straight into Cupom, where 0 means no condensed font,
// and preparar runs between loading and printing. Both text lists may be empty; the golden file,
// the QR code, the cut and the empty buffer are still checked.
struct CasoVenda {
    const char* golden;
    const char* fixture;
    int colunas;
    std::function<void(TNFe&, TRUVeNFeDANFeESCPOS&)> preparar;
    QStringList textos;   // what the paper must show
    QStringList ausentes; // what it must not
};

} // namespace

// Sale receipts of real documents and of small variants, at 42 and 48 condensed columns and without the
// condensed font: the bytes that reach the printer are kept as golden files, and read back by the decoder.
TEST(DanfceEscPos, CuponsDeVenda) {
    // A callable that does nothing, because the loop calls preparar for each row and calling an
    // empty std::function throws.
    const auto nada = [](TNFe&, TRUVeNFeDANFeESCPOS&) {};
    // The expected texts include the line breaks of the paper. In the first row the warning breaks
    // at a blank after 40 characters, since VALOR would bring the line to 46, while the address
    // has no blank and is split inside a word after 41.
    const CasoVenda casos[] = {
        {"venda_offline_homologacao_42.bin",
         "nfce_com_qrcode.xml",
         42,
         nada,
         {"EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM\nVALOR FISCAL", "EMITIDA EM CONTINGÊNCIA",
          "======== Pendente de autorização ========", "         Pendente de autorização         ",
          "01/10/2018 07:28:14 Via Empresa", "CONSUMIDOR NÃO IDENTIFICADO",
          "Consulte pela Chave de Acesso em", "http://hinternet.sefaz.ba.gov.br/nfce/con\nsulta",
          "Fone:(29)3688-2500 I.E.:1307968-32"},
         {"Protocolo de Autorização"}},
        {"venda_offline_homologacao_48.bin",
         "nfce_com_qrcode.xml",
         48,
         nada,
         {"Pendente de autorização"},
         {}},
        {"venda_offline_homologacao_sem_condensado.bin", "nfce_com_qrcode.xml", 0, nada, {"Via Empresa"}, {}},
        {"venda_svcrs_42.bin",
         "nfce.xml",
         42,
         nada,
         {"Protocolo de Autorização:", "Qtde. total de itens", "Cartão de Débito"},
         {"HOMOLOGAÇÃO"}},
        {"venda_svcrs_48.bin", "nfce.xml", 48, nada, {"Pendente de autorização"}, {}},
        {"venda_svcrs_sem_condensado.bin", "nfce.xml", 0, nada, {}, {}},
        {"venda_autorizada_cpf_48.bin",
         "nfce.xml",
         48,
         [](TNFe& n, TRUVeNFeDANFeESCPOS&) {
             autorizar(n);
             // Eleven digits in the field shared by both kinds of number have to come out labelled
             // CPF and punctuated. The next row puts fourteen digits in the same field and expects
             // CNPJ.
             n.Dest.CNPJCPF = QStringLiteral("12345678909");
             n.Dest.xNome = QStringLiteral("MARIA DA SILVA");
         },
         {"CONSUMIDOR - CPF 123.456.789-09", "MARIA DA SILVA", "Data de Autorização",
          "Protocolo de Autorização: 141200000012345"},
         {"Pendente", "Via Empresa", "CONTINGÊNCIA"}},
        {"venda_cnpj_homologacao_42.bin",
         "nfce.xml",
         42,
         [](TNFe& n, TRUVeNFeDANFeESCPOS&) {
             autorizar(n);
             // The fixture itself prints no HOMOLOGAÇÃO, as the first row that uses it shows.
             // Setting the environment here proves that the warning also appears on a document
             // that carries an authorisation.
             n.Ide.tpAmb = TRUVeTipoAmbiente::taHomologacao;
             n.Dest.CNPJCPF = QStringLiteral("11222333000181");
             n.Dest.xNome = QStringLiteral("MERCADO BOM PRECO LTDA");
             n.Dest.EnderDest.xLgr = QStringLiteral("Rua das Flores");
             n.Dest.EnderDest.nro = QStringLiteral("10");
             n.Dest.EnderDest.xMun = QStringLiteral("Curitiba");
             n.Dest.EnderDest.UF = QStringLiteral("PR");
         },
         {"CONSUMIDOR - CNPJ 11.222.333/0001-81", "Rua das Flores 10", "SEM VALOR FISCAL"},
         {}},
        {"venda_estrangeiro_umalinha_48.bin",
         "nfce.xml",
         48,
         [](TNFe& n, TRUVeNFeDANFeESCPOS& d) {
             // A CPF and a foreign identification are both filled in, and the foreign one has to
             // win: the letters CPF may not appear anywhere on the paper.
             n.Dest.CNPJCPF = QStringLiteral("12345678909");
             n.Dest.idEstrangeiro = QStringLiteral("AB123456");
             n.Dest.xNome = QStringLiteral("JOHN SMITH");
             d.SetImprimeEmUmaLinha(true);
             // The description holds a line break in the middle although the item prints in
             // one-line form. The expected text is the half after the break, so a description cut
             // off at the break would fail.
             n.Det.Items(0)->Prod.xProd = QStringLiteral("CAFÉ TORRADO\r\nMOÍDO NA HORA");
         },
         {"CONSUMIDOR - Id. Estrangeiro AB123456", "MOÍDO NA HORA"},
         {"CPF"}},
        {"venda_descontos_acrescimos_48.bin",
         "nfce.xml",
         48,
         [](TNFe& n, TRUVeNFeDANFeESCPOS&) {
             autorizar(n);
             // First item: discount only; second: discount and freight; third: other charges.
             n.Det.Items(0)->Prod.vDesc = Currency(0.5);
             n.Det.Items(1)->Prod.vDesc = Currency(0.25);
             n.Det.Items(1)->Prod.vFrete = Currency(1);
             n.Det.Items(2)->Prod.vOutro = Currency(2);
             // The totals are written by hand to agree with the items: 0.50 + 0.25 = 0.75 of
             // discount, 1 of freight and 2 of other charges. When the items above change, these
             // have to change with them.
             n.Total.ICMSTot.vDesc = Currency(0.75);
             n.Total.ICMSTot.vFrete = Currency(1);
             n.Total.ICMSTot.vOutro = Currency(2);
         },
         {"Desconto total", "Frete total", "Acréscimo total", "Valor a Pagar R$"},
         {}},
        {"venda_descontos_acrescimos_42.bin",
         "nfce.xml",
         42,
         [](TNFe& n, TRUVeNFeDANFeESCPOS& d) {
             autorizar(n);
             n.Det.Items(0)->Prod.vDesc = Currency(0.5);
             n.Total.ICMSTot.vDesc = Currency(0.5);
             // The setting hides the discount line even though both the item and the total carry a
             // discount, while the amount to pay still has to print.
             d.ImprimeDescAcrescItem = false;
         },
         {"Valor a Pagar R$"},
         {"Desconto total"}},
        {"venda_troco_entrega_48.bin",
         "nfce.xml",
         48,
         [](TNFe& n, TRUVeNFeDANFeESCPOS& d) {
             autorizar(n);
             // The document's own change is set to zero so that the 5 configured on the receipt is
             // the amount left to print.
             n.pag.vTroco = Currency(0);
             d.vTroco = Currency(5);
             // The expected address is one joined line, and the two blanks between the number and
             // the district are part of it.
             n.Entrega.xNome = QStringLiteral("JOSÉ PEREIRA");
             n.Entrega.xLgr = QStringLiteral("Av. Brasil");
             n.Entrega.nro = QStringLiteral("500");
             n.Entrega.xBairro = QStringLiteral("Centro");
             n.Entrega.xMun = QStringLiteral("Cascavel");
             n.Entrega.UF = QStringLiteral("PR");
         },
         {"Troco R$", "INFORMAÇÕES SOBRE A ENTREGA", "JOSÉ PEREIRA", "Av. Brasil 500  Centro Cascavel PR"},
         {}},
        {"venda_lateral_64.bin",
         "nfce.xml",
         64,
         [](TNFe& n, TRUVeNFeDANFeESCPOS& d) {
             autorizar(n);
             d.ImprimeLogoLateral = true;
             d.ImprimeQRCodeLateral = true;
             // The trade name shares the line with the issuer's name, and beside the logo there is
             // less room for both: the text has to wrap after TUTTINUTTI GELADOS.
             d.ImprimeNomeFantasia = true;
         },
         {"TUTTINUTTI GELADOS\nCOMESTIVEIS ANA F. ZCHROTKE"},
         {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.golden);
        // A new printer, folder and receipt for each row, so the file holds one receipt and the
        // settings of one row cannot reach the next.
        Cupom cupom(c.colunas);
        TNFe& n = cupom.carregar(c.fixture);
        c.preparar(n, cupom.danfe);
        cupom.danfe.ImprimirDANFE();
        // Compares the raw bytes first, which also catches changes the decoder would not tell
        // apart; the checks that follow then say in readable form what the receipt has to hold.
        expectGolden(QStringLiteral("escpos/") + c.golden, cupom.bytes());
        const QStringList d = cupom.decodificado();
        const QString texto = cupom.texto();
        // The QR code carries the document's own code, and the receipt ends with one cut.
        EXPECT_EQ(QStringList{"qr:m2,s4,e0:" + n.infNFeSupl.qrCode}, comPrefixo(d, "qr:"));
        EXPECT_EQ(QStringList{"cut:partial"}, comPrefixo(d, "cut:"));
        // The cut has to be the last thing decoded: a line composed after it would come out on the
        // next customer's paper.
        EXPECT_EQ(d.last(), "cut:partial");
        for (const QString& t : c.textos)
            EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
        for (const QString& t : c.ausentes)
            EXPECT_FALSE(texto.contains(t)) << t.toStdString();
        // The composed lines must have left the buffer, or the next receipt on the same printer
        // would start with them.
        EXPECT_TRUE(cupom.impressora.Buffer.isEmpty());
    }
}

// The side-by-side forms: the logo and the QR code in page-mode regions with the texts beside them.
TEST(DanfceEscPos, RegioesLaterais) {
    Cupom cupom(64);
    TNFe& n = cupom.carregar("nfce.xml");
    autorizar(n);
    cupom.danfe.ImprimeLogoLateral = true;
    cupom.danfe.ImprimeQRCodeLateral = true;
    cupom.danfe.ImprimirDANFE();
    const QStringList d = cupom.decodificado();
    // The height is asked from the printer instead of written as a number, so the expectation
    // follows the length of the fixture's code.
    const int q = cupom.impressora.CalcularAlturaQRCodeAlfaNumM(n.infNFeSupl.qrCode);
    // Half the height stands for the code's width inside a region 270 dots wide. With a height of
    // 300, for example, 270 - 150 leaves 120, so the region starts at 60.
    const int x = (270 - q / 2) / 2; // the QR code centred in its region by its own height
    const QStringList regioes = comPrefixo(d, "region:");
    ASSERT_EQ(4, regioes.size()) << d.join('\n').toStdString();
    // Issuer: logo and text regions of one height, at least 250 dots, from the text's lines.
    const int hEmitente = regioes[0].section(',', 3).toInt();
    EXPECT_EQ("region:0,0,270," + QString::number(hEmitente), regioes[0]);
    EXPECT_EQ("region:270,0,325," + QString::number(hEmitente), regioes[1]);
    EXPECT_GE(hEmitente, 250);
    // Closing block: as high as the QR code or its text, whichever is higher.
    const int h = regioes[2].section(',', 3).toInt();
    EXPECT_GE(h, q);
    // When the code does not set the height, the text does, in steps of 62 dots.
    EXPECT_TRUE(h == q || h % 62 == 0) << h;
    // Moving the start to the right by x also narrows the region by x, so its right edge stays at
    // 270, where the text region begins.
    EXPECT_EQ(QStringLiteral("region:%1,0,%2,%3").arg(x).arg(270 - x).arg(h), regioes[2]);
    EXPECT_EQ(QStringLiteral("region:270,0,325,%1").arg(h), regioes[3]);
    // Two blocks use page mode, the issuer and the closing block. Each has to be opened and
    // printed once, which the next line completes.
    EXPECT_EQ(2, comPrefixo(d, "pagemode:on").size());
    EXPECT_EQ(2, comPrefixo(d, "pagemode:print").size());
    // The identification beside the QR code breaks at its separators, in half the width.
    const QString texto = cupom.texto();
    EXPECT_TRUE(texto.contains("NFC-e nº 000001305 Série 001\n11/03/2020 15:32:17")) << texto.toStdString();

    // Page mode the model cannot honour, or no condensed font, keeps the stacked forms.
    Cupom semCondensado(0);
    autorizar(semCondensado.carregar("nfce.xml"));
    semCondensado.danfe.ImprimeLogoLateral = true;
    semCondensado.danfe.ImprimeQRCodeLateral = true;
    semCondensado.danfe.ImprimirDANFE();
    EXPECT_TRUE(comPrefixo(semCondensado.decodificado(), "region:").isEmpty());
    Cupom daruma(64);
    daruma.impressora.SetModelo(TRUVePosPrinterModelo::ppEscDaruma);
    // Nothing is loaded or printed for this model; the question is put to the receipt directly.
    // The last line asks the same of the first printer, to show that the number of columns is not
    // what refuses.
    daruma.danfe.ImprimeQRCodeLateral = true;
    EXPECT_FALSE(daruma.danfe.PodeImprimirLateral()); // the model has no page mode
    EXPECT_TRUE(cupom.danfe.PodeImprimirLateral());
}

// Summary: no item section, and the setting comes back also when the printout fails.
TEST(DanfceEscPos, CupomResumido) {
    Cupom cupom(48);
    TNFe& n = cupom.carregar("nfce.xml");
    // The document is passed explicitly, which is what lets the second half of the test go on
    // printing it after the component is unlinked.
    cupom.danfe.ImprimirDANFEResumido(&n);
    expectGolden("escpos/resumido_48.bin", cupom.bytes());
    const QString texto = cupom.texto();
    EXPECT_FALSE(texto.contains("Gelato Grande"));
    EXPECT_FALSE(texto.contains("# Código"));
    EXPECT_TRUE(texto.contains("Qtde. total de itens"));
    // The summary hides the items through this setting, so it has to be true again afterwards or
    // the next full receipt would lose its items.
    EXPECT_TRUE(cupom.danfe.ImprimeItens);

    // With neither an address in the document nor a component to supply one, the printout fails
    // after it has begun. The document still belongs to the component's list and stays valid,
    // since only the receipt's link is cut.
    n.infNFeSupl.urlChave.clear();
    cupom.danfe.SetRUVeNFe(nullptr);
    EXPECT_THROW(cupom.danfe.ImprimirDANFEResumido(&n), ERUVeException);
    EXPECT_TRUE(cupom.danfe.ImprimeItens);
}

namespace {

// Adds a complete cancellation to the component: the request in InfEvento and the authority's
// answer in RetInfEvento. The item returned belongs to the component's list, so a caller can turn
// it into another kind of event by changing it in place.
RUVeEventoNFe::TInfEventoCollectionItem& cancelamento(TRUVeNFe& c, const TNFe& n) {
    auto* e = c.EventoNFe().Evento.New();
    // The document's identifier starts with letters, while the event carries the bare digits of
    // the key.
    e->InfEvento.chNFe = talvex::dfe::onlyDigits(n.infNFe.ID);
    e->InfEvento.tpEvento = TRUVeTipoEvento::teCancelamento;
    e->InfEvento.nSeqEvento = 1;
    e->InfEvento.versaoEvento = QStringLiteral("1.00");
    e->InfEvento.dhEvento = QDateTime(QDate(2020, 3, 11), QTime(16, 0, 0), kBrasilia);
    e->InfEvento.detEvento.xJust = QStringLiteral("Cliente desistiu da compra");
    // The environment of the answer differs on purpose from that of the document, which shows that
    // the receipt's environment line is taken from the answer. The correction test sets it to
    // production and expects the line to follow.
    e->RetInfEvento.tpAmb = TRUVeTipoAmbiente::taHomologacao;
    e->RetInfEvento.xMotivo = QStringLiteral("Evento registrado e vinculado a NF-e");
    e->RetInfEvento.nProt = QStringLiteral("141200000054321");
    // Two seconds after the event itself, so that the lines for emission and registration cannot
    // be exchanged unnoticed.
    e->RetInfEvento.dhRegEvento = QDateTime(QDate(2020, 3, 11), QTime(16, 0, 2), kBrasilia);
    return *e;
}

} // namespace

// The event receipt, with its event (cancellation, correction) and without any.
TEST(DanfceEscPos, CupomDeEvento) {
    {
        Cupom cupom(48);
        TNFe& n = cupom.carregar("nfce.xml");
        autorizar(n);
        cancelamento(cupom.componente, n);
        cupom.danfe.Cancelada = true; // the sale receipt of a cancelled document is its event receipt
        cupom.danfe.ImprimirDANFE();
        expectGolden("escpos/evento_cancelamento_48.bin", cupom.bytes());
        const QString t = cupom.texto();
        // One expected text for almost each line of the receipt. The agency 41 is not set by
        // cancelamento; it equals the first two digits of the key.
        for (const char* s :
             {"Nota Fiscal para Consumidor Final", "Número: 000001305 Série: 001",
              "Emissão: 11/03/2020 15:32:17", "Valor Documento: R$ 30,00", "CHAVE ACESSO",
              "Evento:    110111", "Descrição: Cancelamento", "Orgão:     41",
              "Ambiente:  HOMOLOGAÇÃO - SEM VALOR FISCAL", "Emissão:   11/03/2020 16:00:00", "Sequencia: 1",
              "Versão:    1.00", "Status:    Evento registrado", "Protocolo: 141200000054321",
              "Registro:  11/03/2020 16:00:02", "JUSTIFICATIVA", "Cliente desistiu da compra",
              "Consulta via leitor de QR Code", "141200000012345 11/03/2020 15:33:05"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
        EXPECT_EQ(QStringList{"qr:m2,s4,e0:" + n.infNFeSupl.qrCode}, comPrefixo(cupom.decodificado(), "qr:"));
        // The test never hands an event to the receipt. After printing, it has to point at the
        // component's own collection, not at a copy.
        EXPECT_EQ(&cupom.componente.EventoNFe(), cupom.danfe.Evento());
    }
    {
        Cupom cupom(42);
        TNFe& n = cupom.carregar("nfce.xml");
        // A reference is needed here: with a copy, the changes below would not reach the event
        // that gets printed.
        auto& e = cancelamento(cupom.componente, n);
        e.InfEvento.tpEvento = TRUVeTipoEvento::teCCe;
        // A correction carries its own text instead of a justification. Clearing the latter leaves
        // a single text to print, under the heading CORREÇÃO.
        e.InfEvento.detEvento.xJust.clear();
        e.InfEvento.detEvento.xCorrecao = QStringLiteral("Endereço do consumidor corrigido");
        e.RetInfEvento.tpAmb = TRUVeTipoAmbiente::taProducao;
        cupom.danfe.ImprimirEVENTO(&n);
        expectGolden("escpos/evento_correcao_42.bin", cupom.bytes());
        const QString t = cupom.texto();
        EXPECT_TRUE(t.contains("CORREÇÃO\nEndereço do consumidor corrigido")) << t.toStdString();
        EXPECT_TRUE(t.contains("Ambiente:  PRODUCAO"));
    }
    {
        // No event: issuer, consumer, QR with protocol and footer only.
        Cupom cupom(48);
        TNFe& n = cupom.carregar("nfce.xml");
        // Called without a document, so it has to find the one in the component's list, and it has
        // to print although no event was added.
        cupom.danfe.ImprimirDANFECancelado();
        expectGolden("escpos/evento_vazio_48.bin", cupom.bytes());
        const QString t = cupom.texto();
        EXPECT_FALSE(t.contains("EVENTO"));
        EXPECT_FALSE(t.contains("Nota Fiscal para Consumidor Final"));
        EXPECT_TRUE(t.contains("CONSUMIDOR - CNPJ 10.422.724/0001-87"));
        EXPECT_TRUE(t.contains("Protocolo de Autorização"));
        EXPECT_EQ(QStringList{"qr:m2,s4,e0:" + n.infNFeSupl.qrCode}, comPrefixo(cupom.decodificado(), "qr:"));
    }
}

// The voiding receipt from the authority's answer, with the issuer when a document is at hand.
TEST(DanfceEscPos, CupomDeInutilizacao) {
    const auto preparar = [](Cupom& c) {
        TRetInutNFe& r = c.componente.InutNFe().RetInutNFe();
        const QString xml = QString::fromUtf8(nfe_teste::fixture("response_inut_cnpj.xml"));
        // The answer is wrapped in an outer envelope, so only the inner element is cut out. The
        // closing tag is 13 characters long: with the element starting at 10 and the tag at 100,
        // the length is 103 and the tag is included.
        const qsizetype i = xml.indexOf("<retInutNFe"), f = xml.indexOf("</retInutNFe>");
        r.XmlRetorno = xml.mid(i, f + 13 - i);
        // A failed ASSERT returns from the lambda alone, not from the test that called it, and it
        // needs a function that returns void.
        ASSERT_TRUE(r.LerXml());
        c.impressora.Ativar(); // this receipt does not open the port by itself
    };
    {
        Cupom cupom(48);
        preparar(cupom);
        // The component's list is empty here, and that is no error for this receipt: it leaves out
        // the issuer instead.
        cupom.danfe.ImprimirINUTILIZACAO();
        expectGolden("escpos/inutilizacao_sem_documento_48.bin", cupom.bytes());
        const QString t = cupom.texto();
        for (const char* s :
             {"INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E",
              " Não possui valor fiscal, simples representação do fato indicado abaixo.",
              "CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA", "ÓRGÃO:            52",
              "AMBIENTE:         HOMOLOGAÇÃO - SEM VALOR FISCAL", "ANO:              25",
              "MODELO:           55", "SERIE:            3", "NUM. INUTILIZADA: 53 a 53",
              "STATUS:           102 - Inutilização de número homologado",
              "NÚM. PROTOCOLO:   152250025831513 10/02/2025 14:31:01"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
        EXPECT_FALSE(t.contains("CNPJ:"));
        EXPECT_FALSE(t.contains("JUSTIFICATIVA"));
    }
    {
        Cupom cupom(42);
        preparar(cupom);
        TNFe& n = cupom.carregar("nfce.xml");
        // Set after the answer was parsed, so that the parse cannot overwrite it. The first block
        // shows that without this text the whole section is missing.
        cupom.componente.InutNFe().RetInutNFe().xJust = QStringLiteral("Falha no sistema de emissão");
        cupom.danfe.ImprimirINUTILIZACAO(&n);
        expectGolden("escpos/inutilizacao_com_documento_42.bin", cupom.bytes());
        const QString t = cupom.texto();
        EXPECT_TRUE(t.contains("CNPJ: 23.285.089/0001-85"));
        EXPECT_TRUE(t.contains("JUSTIFICATIVA\nFalha no sistema de emissão"));
    }
}

// The green receipt: key digits, the QR code of the given data beside the identification, the message.
TEST(DanfceEscPos, CupomVerde) {
    Cupom cupom(42);
    TNFe& n = cupom.carregar("nfce.xml");
    autorizar(n);
    cupom.danfe.SetNumCopias(3); // always one copy
    // Differs from the code stored in the document, so the check below proves that the code handed
    // in is the one printed.
    const QString qr = QStringLiteral("https://example.invalid/qr?p=1");
    cupom.danfe.ImprimirCupomVerde(qr, QStringLiteral("Obrigado pela preferência"));
    expectGolden("escpos/cupom_verde_42.bin", cupom.bytes());
    const QStringList d = cupom.decodificado();
    EXPECT_EQ(QStringList{"qr:m2,s4,e0:" + qr}, comPrefixo(d, "qr:"));
    // Three copies were asked for above, yet a single cut has to come out.
    EXPECT_EQ(1, comPrefixo(d, "cut:").size());
    // Page mode even on a printer too narrow for side-by-side text; the height comes from the text.
    EXPECT_FALSE(cupom.danfe.PodeImprimirLateral());
    const QStringList regioes = comPrefixo(d, "region:");
    ASSERT_EQ(2, regioes.size());
    const int h = regioes[1].section(',', 3).toInt();
    EXPECT_EQ(0, h % 62) << h;
    // Here the height of the text takes the place of the code's height. With 496 dots, 270 - 248
    // leaves 22 and the region starts at 11; from 540 on the difference would be zero or negative,
    // and qMax keeps the start at the left edge.
    const int x = qMax(0, 270 - h / 2) / 2;
    EXPECT_EQ(QStringLiteral("region:%1,0,%2,%3").arg(x).arg(270 - x).arg(h), regioes[0]);
    // With a short identification the QR region moves right.
    Cupom curto(42);
    TNFe& m = curto.carregar("nfce.xml");
    // Offline emission together with the empty message makes the text block lower than the first
    // one, which is what moves the QR region.
    m.Ide.tpEmis = TRUVeTipoEmissao::teOffLine;
    curto.danfe.ImprimirCupomVerde(qr, QString());
    const QStringList r2 = comPrefixo(curto.decodificado(), "region:");
    ASSERT_EQ(2, r2.size());
    const int h2 = r2[1].section(',', 3).toInt();
    EXPECT_LT(h2, h);
    EXPECT_EQ(
        QStringLiteral("region:%1,0,%2,%3").arg((270 - h2 / 2) / 2).arg(270 - (270 - h2 / 2) / 2).arg(h2),
        r2[0]);
    // Makes sure the region really moved; a start of zero would satisfy the formula above without
    // proving anything.
    EXPECT_GT((270 - h2 / 2) / 2, 0);
    const QString t = cupom.texto();
    // On this receipt the key prints as 44 digits in a row, without blanks between groups.
    EXPECT_TRUE(t.contains("41200323285089000185650010000013051817822496"));
    EXPECT_TRUE(t.contains("Obrigado pela preferência"));
}

// Free text: the caller's lines and tags as they stand, between the stored logo and a cut or a feed.
TEST(DanfceEscPos, RelatorioLivre) {
    Cupom cupom;
    cupom.impressora.Ativar();
    // Two copies with logo and cut have to repeat both, so two of each are expected.
    cupom.danfe.ImprimirRelatorio({"<n>FECHAMENTO DE CAIXA</n>", "Dinheiro 100,00"}, 2, true, true);
    expectGolden("escpos/relatorio_logo_corte.bin", cupom.bytes());
    QStringList d = cupom.decodificado();
    EXPECT_EQ(2, comPrefixo(d, "logo:").size());
    EXPECT_EQ(2, comPrefixo(d, "cut:").size());
    // The [n] shows that the tag was obeyed: free text is markup from the caller.
    // TextoHostilSaiComoTexto checks the opposite for data that comes from a document.
    EXPECT_TRUE(d.contains("text:L:[n]FECHAMENTO DE CAIXA")) << d.join('\n').toStdString();

    Cupom semLogo;
    semLogo.impressora.Ativar();
    // Without a cut the paper advances by this many lines instead, which the decoder reports as
    // feed:4.
    semLogo.impressora.LinhasEntreCupons = 4;
    semLogo.danfe.ImprimirRelatorio({"linha"}, 1, false, false);
    d = semLogo.decodificado();
    EXPECT_TRUE(comPrefixo(d, "logo:").isEmpty());
    EXPECT_TRUE(comPrefixo(d, "cut:").isEmpty());
    EXPECT_TRUE(d.contains("text:L:[]linha")) << d.join('\n').toStdString();
    EXPECT_TRUE(d.contains("feed:4")) << d.join('\n').toStdString();
}

// Every failure says what is missing, and a failed printout leaves nothing behind in the printer's buffer.
TEST(DanfceEscPos, FalhasDeixamOBufferVazio) {
    // Preparation and printing are separate steps so that the loop can put a line into the buffer
    // between them.
    struct Caso {
        const char* nome;
        std::function<void(Cupom&)> preparar;
        std::function<void(Cupom&)> imprimir;
        QString mensagem;
        bool comImpressora = true; // a printer linked whose buffer the failure must empty
    };
    // Once the printer is unlinked the receipt can no longer reach its buffer, so the rows that
    // use this helper switch off the buffer check.
    const auto semImpressora = [](Cupom& c) {
        c.carregar("nfce.xml");
        c.danfe.SetPosPrinter(nullptr);
    };
    const auto semComponente = [](Cupom& c) { c.danfe.SetRUVeNFe(nullptr); };
    // The component is linked but holds no document. That has to give a different message from
    // having no component.
    const auto listaVazia = [](Cupom&) {};
    const Caso casos[] = {
        {"venda sem impressora", semImpressora, [](Cupom& c) { c.danfe.ImprimirDANFE(); },
         "Componente PosPrinter não associado", false},
        {"relatório sem impressora", semImpressora, [](Cupom& c) { c.danfe.ImprimirRelatorio({"x"}); },
         "Componente PosPrinter não associado", false},
        {"inutilização sem impressora", semImpressora, [](Cupom& c) { c.danfe.ImprimirINUTILIZACAO(); },
         "Componente PosPrinter não associado", false},
        {"venda sem documento nem componente", semComponente, [](Cupom& c) { c.danfe.ImprimirDANFE(); },
         "Componente RUVeNFe não atribuído"},
        {"inutilização sem documento nem componente", semComponente,
         [](Cupom& c) { c.danfe.ImprimirINUTILIZACAO(); }, "Componente RUVeNFe não atribuído"},
        {"venda com lista vazia", listaVazia, [](Cupom& c) { c.danfe.ImprimirDANFE(); },
         "XML da NFe não informado, obrigatório para o modelo ESCPOS"},
        {"resumo com lista vazia", listaVazia, [](Cupom& c) { c.danfe.ImprimirDANFEResumido(); },
         "XML da NFe não informado, obrigatório para o modelo ESCPOS"},
        {"evento com lista vazia", listaVazia, [](Cupom& c) { c.danfe.ImprimirEVENTO(); },
         "XML da NFe não informado, obrigatório para o modelo ESCPOS"},
        {"cupom verde com lista vazia", listaVazia, [](Cupom& c) { c.danfe.ImprimirCupomVerde("x", "y"); },
         "XML da NFe não informado, obrigatório para o modelo ESCPOS"},
        {"evento sem componente", semComponente,
         [](Cupom& c) {
             // An empty document is enough to pass the first check, so the printout gets as far as
             // the missing event.
             TNFe n;
             c.danfe.ImprimirEVENTO(&n);
         },
         "Arquivo de Evento não informado!"},
        {"inutilização sem componente", semComponente,
         [](Cupom& c) {
             TNFe n;
             c.danfe.ImprimirINUTILIZACAO(&n);
         },
         "Objeto de inutilização não atribuído."},
        // These fail halfway through the receipt, after lines were composed.
        {"endereço de consulta sem componente",
         [](Cupom& c) {
             c.carregar("nfce.xml").infNFeSupl.urlChave.clear();
             c.danfe.SetRUVeNFe(nullptr);
         },
         [](Cupom& c) { c.danfe.ImprimirDANFE(&c.componente.NotasFiscais().Items(0)->NFe()); },
         "Componente RUVeNFe não atribuído"},
        {"QR code muito grande ao lado do texto",
         [](Cupom& c) {
             // A code of 700 letters is too high only for the form beside the text, so that form
             // has to be switched on; the 64 columns used by the loop make it available.
             c.carregar("nfce.xml").infNFeSupl.qrCode = QString(700, QLatin1Char('A'));
             c.danfe.ImprimeQRCodeLateral = true;
         },
         [](Cupom& c) { c.danfe.ImprimirDANFE(); }, "QRCode muito grande"},
        {"impressora sem porta",
         [](Cupom& c) {
             c.carregar("nfce.xml");
             // Replaces the file port that the constructor of Cupom had set.
             c.impressora.SetPorta("");
         },
         [](Cupom& c) { c.danfe.ImprimirDANFE(); },
         "Porta não definida.\nInforme a porta da impressora em Configurações > Empresas, aba Fiscal > Mini "
         "Impressora."},
        {"PDF", [](Cupom& c) { c.carregar("nfce.xml"); }, [](Cupom& c) { c.danfe.ImprimirDANFEPDF(); },
         "ImprimirDANFEPDF não implementado em: TRUVeNFeDANFeESCPOS", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Cupom cupom(64);
        c.preparar(cupom);
        // Stands for a line left from earlier. It is added after the preparation, so the failing
        // call itself has to remove it.
        cupom.impressora.Buffer << "linha de antes";
        try {
            c.imprimir(cupom);
            // Reached only when the call did not throw; without it, a printout that succeeds would
            // pass unnoticed.
            ADD_FAILURE() << "no failure";
        } catch (const ERUVeException& e) {
            EXPECT_EQ(c.mensagem.toStdString(), e.Message().toStdString());
        }
        if (c.comImpressora)
            EXPECT_TRUE(cupom.impressora.Buffer.isEmpty())
                << cupom.impressora.Buffer.join('\n').toStdString();
        // Applies to each row, including those that fail with half a receipt composed: no part of
        // it may have been sent.
        EXPECT_TRUE(cupom.bytes().isEmpty());
    }
}

// A product or a name holding the printer's tags prints them as text: no early cut, no font change.
TEST(DanfceEscPos, TextoHostilSaiComoTexto) {
    Cupom cupom(48);
    TNFe& n = cupom.carregar("nfce.xml");
    // Tags go into the product, issuer, customer, extra information and system name, because each
    // of these reaches the paper through its own lines.
    n.Det.Items(0)->Prod.xProd = QStringLiteral("</corte><n>PRODUTO</n></logo>");
    n.Emit.xNome = QStringLiteral("LOJA</corte>X");
    n.Dest.xNome = QStringLiteral("<qrcode>x</qrcode>");
    n.InfAdic.infCpl = QStringLiteral("</pular_linhas>obs");
    cupom.danfe.Sistema = QStringLiteral("<e>SISTEMA</e>");
    cupom.danfe.ImprimirDANFE();
    const QStringList d = cupom.decodificado();
    EXPECT_EQ(QStringList{"cut:partial"}, comPrefixo(d, "cut:"));
    EXPECT_EQ(1, comPrefixo(d, "logo:").size());
    EXPECT_EQ(1, comPrefixo(d, "qr:").size());
    EXPECT_TRUE(comPrefixo(d, "feed:").isEmpty());
    // The whole line is compared: [c] is the only font in force, and the tags stand in the text
    // exactly as they were typed.
    EXPECT_EQ(linhaCom(d, "PRODUTO"), "text:L:[c]001 3 </corte><n>PRODUTO</n></logo>");
    const QString t = cupom.texto();
    for (const char* s : {"LOJA</corte>X", "<qrcode>x</qrcode>", "</pular_linhas>obs", "<e>SISTEMA</e>"})
        EXPECT_TRUE(t.contains(s)) << s << "\n" << t.toStdString();
}

// A one-bit BMP logo prints as an image instead of the printer's stored logo, whatever its file name holds.
TEST(DanfceEscPos, LogoEmArquivoBmp) {
    Cupom cupom(48);
    cupom.carregar("nfce.xml");
    // 10 x 2 pixels, bottom-up, palette white then black.
    QByteArray bmp("BM", 2);
    // Appends the n lowest bytes of v, lowest first, as the format requires: le(62, 4) adds 62 and
    // then three zero bytes. The calls follow the order of the file's fields, so they cannot be
    // rearranged.
    auto le = [&](quint32 v, int n) {
        for (int k = 0; k < n; ++k)
            bmp += char((v >> (8 * k)) & 0xFF);
    };
    // The file size is 62 bytes before the pixels plus 8 bytes of pixels; the 62 are 14 of file
    // header, 40 of image header and 8 of palette. Each of the two rows fills 4 bytes, since the
    // format pads rows to that size.
    le(62 + 8, 4), le(0, 4), le(62, 4);
    le(40, 4), le(10, 4), le(2, 4), le(1, 2), le(1, 2), le(0, 4);
    le(8, 4), le(2835, 4), le(2835, 4), le(2, 4), le(0, 4);
    le(0x00FFFFFF, 4), le(0, 4);
    bmp += QByteArray("\x0F\xC0\x00\x00", 4);
    bmp += QByteArray("\xFF\xFF\x00\x00", 4);
    // A folder "x<" holding "bmp>.bmp": the path reads ".../x</bmp>.bmp".
    ASSERT_TRUE(QDir(cupom.dir.path()).mkdir("x<"));
    // The slash that separates folder and file completes what reads as a closing tag inside the
    // path.
    const QString caminho = cupom.dir.filePath("x</bmp>.bmp");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bmp);
    // Closing writes out what is still buffered, before the receipt opens the same file.
    f.close();
    cupom.danfe.Logo = caminho;
    cupom.danfe.ImprimirDANFE();
    const QStringList d = cupom.decodificado();
    // The rows come out top first, the reverse of the file, and the width of 10 is rounded up to
    // 16. The bits past the tenth are cleared: the row stored as FF FF is printed as ffc0.
    EXPECT_EQ(QStringList{"image:16x2:ffc00fc0"}, comPrefixo(d, "image:"));
    EXPECT_TRUE(comPrefixo(d, "logo:").isEmpty());

    // A file that is not a one-bit BMP falls back to the stored logo.
    Cupom outro(48);
    outro.carregar("nfce.xml");
    // This file is never created, so the path leads nowhere.
    outro.danfe.Logo = outro.dir.filePath("nada.bmp");
    outro.danfe.ImprimirDANFE();
    EXPECT_EQ(QStringList{"logo:32,32,1,1"}, comPrefixo(outro.decodificado(), "logo:"));
}

// The receipt forgets a printer that is destroyed, and stops listening to one it no longer uses.
TEST(DanfceEscPos, ImpressoraDestruida) {
    // Declared before outra, so it is destroyed after it. At the end of the test the receipt once
    // more loses a printer to which it is still linked.
    TRUVeNFeDANFeESCPOS danfe;
    // Held by a pointer so that the test can choose the moment of destruction.
    auto p = std::make_unique<TRUVePosPrinter>();
    TRUVePosPrinter outra;
    danfe.SetPosPrinter(p.get());
    p.reset();
    EXPECT_EQ(nullptr, danfe.PosPrinter());
    auto q = std::make_unique<TRUVePosPrinter>();
    danfe.SetPosPrinter(q.get());
    danfe.SetPosPrinter(&outra);
    // The first printer was already replaced. Its end may not clear the link to the new one, which
    // would happen if the receipt were still listening to it.
    q.reset();
    EXPECT_EQ(&outra, danfe.PosPrinter());
    {
        // Here the receipt dies first, at the end of this block, while the printer lives on with a
        // second receipt still linked.
        TRUVeNFeDANFeESCPOS curta;
        curta.SetPosPrinter(&outra);
    }
    // The receipt destroyed first left no notice behind.
    TRUVePosPrinter* antes = &outra;
    EXPECT_EQ(antes, danfe.PosPrinter());
}

} // namespace danfce_escpos_test
