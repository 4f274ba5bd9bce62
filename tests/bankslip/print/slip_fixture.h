/*
 * Sets up a slip with its payee, bank and an attached print component, and offers helpers that
 * create titles, build a layout in memory and read finished PDFs back. A test adds titles, then
 * either exports through the component or inspects the prepared pages directly. Files go to a
 * temporary directory, which also stands in for the user's data folder. Expected barcodes come
 * from the bank class, so the printed result is compared with a source outside the layout code. A
 * replaceable test bank allows free fields of the wrong size.
 */
#pragma once

// Titles of a real bank (Banco do Brasil) for the print component, and independent readers of what it wrote:
// poppler for texts and pages, zbar for the barcodes on the page images.

#include "bankslip/print/ruve_boleto_fc_fortes.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_banco_class.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/selecao_bancos.h"
#include "platform/report/report.h"
#include "tests/platform/report/report_tools.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace slipstest {

// The generic frame with a free field of a chosen size and a chosen check digit of the bank number.
class FrameBank : public TRUVeBancoClass {
public:
    // These are shared by all instances and keep their values from one test to the next, so a test
    // that uses this bank sets both first.
    static inline int freeFieldSize = 25;
    static inline int digit = 10;
    explicit FrameBank(TRUVeBanco* owner) : TRUVeBancoClass(owner) {
        fpNumero = 999;
        fpDigito = digit;
        fpNome = QStringLiteral("Banco de Teste");
    }

protected:
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* t) override {
        // Pads with zeros on the left and keeps the rightmost digits: at size 5, "7" gives "00007"
        // and "1234567" gives "34567".
        return QString(t->NossoNumero()).rightJustified(freeFieldSize, u'0').right(freeFieldSize);
    }
};

// Has the shape replaceBancoFactory expects; the caller owns the new bank.
inline std::unique_ptr<TRUVeBancoClass> makeFrameBank(TRUVeBanco* owner) {
    return std::make_unique<FrameBank>(owner);
}

// CRC16-CCITT (0x1021, start 0xFFFF) of everything up to and including "6304".
inline QString brCodeCrc(const QString& emv) {
    const QByteArray data = emv.left(emv.size() - 4).toLatin1();
    quint16 crc = 0xFFFF;
    for (char ch : data) {
        // The cast to quint8 keeps a byte above 0x7F from being sign-extended and spilling into
        // the other bits.
        crc ^= quint16(quint8(ch)) << 8;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    // Padded to four digits, so 0x1F gives "001F".
    return QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper();
}

// Page 0 means the whole document, as pages count from 1. The final "-" sends the text to standard
// output, where it is collected.
inline QString pdfRawText(const QString& pdf, int page = 0) {
    QStringList args{QStringLiteral("-raw")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    args << pdf << QStringLiteral("-");
    return QString::fromUtf8(reporttest::run(QStringLiteral("pdftotext"), args));
}

// Symbols zbar reads on every page of the PDF, "TYPE:data".
inline QStringList pdfSymbols(const QString& pdf, const QString& workDir) {
    // Symbols stay in page order and repeated ones are kept, so tests can count them.
    QStringList all;
    const int pages = reporttest::pdfPages(pdf);
    for (int p = 1; p <= pages; ++p)
        all << reporttest::pdfBarcodes(pdf, p, workDir);
    return all;
}

// Members are destroyed in reverse order, fc before boleto, although boleto holds a pointer to fc.
// TearDown therefore has to release boleto first.
struct SlipFixture : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<TRUVeBoleto> boleto;
    TRUVeBoletoFCFortes fc;

    void SetUp() override {
        // The user's data folder of the program, away from the real home.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
        boleto = std::make_unique<TRUVeBoleto>();
        boleto->SetRUVeBoletoFC(&fc);
        usarBanco(TRUVeTipoCobranca::cobBancoDoBrasil);
        // The folder is only named, not created, so tests start without logos unless they write
        // some.
        fc.SetDirLogo(dir.filePath(QStringLiteral("logos")));
        fc.SetNomeArquivo(dir.filePath(QStringLiteral("out/boleto")));
        fc.MostrarProgresso = false;
    }
    void TearDown() override { boleto.reset(); }

    // Can be called again to change the bank: the payee gets the same values each time, and
    // Complemento is cleared for that reason.
    void usarBanco(TRUVeTipoCobranca tipo) {
        boleto->Banco()->SetTipoCobranca(tipo);
        TRUVeCedente* c = boleto->Cedente();
        c->Nome = QStringLiteral("PADARIA MODELO LTDA");
        c->FantasiaCedente = QStringLiteral("Padaria Modelo");
        c->SetCNPJCPF(QStringLiteral("11222333000181"));
        c->SetAgencia(QStringLiteral("1234"));
        c->AgenciaDigito = QStringLiteral("5");
        c->SetConta(QStringLiteral("12345"));
        c->ContaDigito = QStringLiteral("6");
        c->CodigoCedente = QStringLiteral("123456");
        c->Convenio = QStringLiteral("1234567");
        c->Modalidade = QStringLiteral("19");
        c->Logradouro = QStringLiteral("Rua A");
        c->NumeroRes = QStringLiteral("100");
        c->Complemento.clear();
        c->Bairro = QStringLiteral("Centro");
        c->Cidade = QStringLiteral("Vila Nova");
        c->UF = QStringLiteral("SP");
        c->CEP = QStringLiteral("13000000");
        c->Telefone = QStringLiteral("1900000000");
    }

    TRUVeTitulo* titulo(const char* documento, const char* pagador, double valor, const QDate& vencimento,
                        bool pix) {
        TRUVeTitulo* t = boleto->CriarTituloNaLista();
        // Counted after the title was added, so the first one gets 1. The number feeds the nosso
        // número, the dates, the payer's name and the TXID.
        const int n = boleto->ListadeBoletos().Count();
        t->NumeroDocumento = QString::fromLatin1(documento);
        t->SetCarteira(QStringLiteral("17"));
        t->SetNossoNumero(QString::number(n));
        t->SetVencimento(vencimento);
        // Valid dates limit the number of titles: 10 + n in the next line must stay within
        // February, so n may not exceed 18.
        t->DataDocumento = QDate(2025, 2, n);
        t->DataProcessamento = QDateTime(QDate(2025, 2, 10 + n), QTime(9, 0));
        t->SetValorDocumento(Currency(valor));
        t->LocalPagamento = QStringLiteral("Pagável em qualquer banco");
        t->Sacado().NomeSacado = QStringLiteral("Cliente %1").arg(n);
        t->Sacado().CNPJCPF = QString::fromLatin1(pagador);
        // A punctuated CNPJ has 18 characters and selects pJuridica. Fourteen bare digits would
        // select pFisica, so company numbers are passed with punctuation.
        t->Sacado().Pessoa =
            QString::fromLatin1(pagador).size() > 14 ? TRUVePessoa::pJuridica : TRUVePessoa::pFisica;
        t->Sacado().Logradouro = QStringLiteral("Rua das Flores");
        t->Sacado().Numero = QStringLiteral("45");
        t->Sacado().Complemento = QStringLiteral("apto 12");
        t->Sacado().Bairro = QStringLiteral("Jardim");
        t->Sacado().Cidade = QStringLiteral("Campinas");
        t->Sacado().UF = QStringLiteral("SP");
        t->Sacado().CEP = QStringLiteral("13010000");
        t->Mensagem << QStringLiteral("Nao receber apos o vencimento");
        t->Detalhamento << QStringLiteral("Mensalidade de fevereiro");
        // The payload includes the payee's name and city, so usarBanco must have run before this.
        if (pix)
            t->QrCode()->PIXQRCodeDinamico(QStringLiteral("pix.example.com.br/qr/v2/cobv/%1").arg(n),
                                           QStringLiteral("TX%1").arg(n), t);
        return t;
    }

    // A CPF payer with a PIX charge, a CNPJ payer without due date, amount or PIX, a payer of three
    // characters with PIX.
    void tresTitulos() {
        TRUVeTitulo* a = titulo("NF-123/1", "98765432100", 1234.56, QDate(2025, 3, 10), true);
        // The total goes first, because an instalment above the total can be refused.
        a->SetTotalParcelas(12);
        a->SetParcela(1);
        titulo("NF-124/2", "12.345.678/0001-95", 0, QDate(), false);
        titulo("NF-125/3", "123", 10, QDate(2025, 4, 15), true);
    }

    // One barcode per title, in list order, so index 1 belongs to the second title.
    QStringList codigosBarras() {
        QStringList out;
        for (int i = 0; i < boleto->ListadeBoletos().Count(); ++i)
            out << boleto->Banco()->MontarCodigoBarras(boleto->ListadeBoletos()[i]);
        return out;
    }

    // The built layout, prepared, without any output.
    struct Built {
        // form owns the report that the pointer below refers to, so a Built must outlive every use
        // of its pages. Moving it is fine, as the form itself stays where it is.
        std::unique_ptr<TRUVeBoletoFCFortesFr> form;
        talvex::report::Report* report;
        QStringList texts(int page) const {
            QStringList t;
            // at() throws for a page that does not exist, which fails the test instead of reading
            // past the end.
            for (const auto& it : report->Pages().at(size_t(page)).items)
                if (it.kind == talvex::report::PageItem::Text)
                    t << it.text;
            return t;
        }
        QStringList allTexts() const {
            QStringList t;
            for (int p = 0; p < report->PageCount(); ++p)
                t << texts(p);
            return t;
        }
        int count(int page, talvex::report::PageItem::Kind kind) const {
            int n = 0;
            for (const auto& it : report->Pages().at(size_t(page)).items)
                n += it.kind == kind;
            return n;
        }
    };
    // Takes the layout as an argument and does not touch fc.LayOut. Prepare has to run before the
    // pages are read.
    Built build(TRUVeBolLayOut layout) {
        Built b;
        b.form = std::make_unique<TRUVeBoletoFCFortesFr>(fc);
        b.report = &b.form->Relatorio(layout);
        b.report->Prepare();
        return b;
    }

    // Returns an empty string when the action succeeds. Exceptions of other types pass through and
    // fail the test.
    QString message(const std::function<void()>& action) {
        try {
            action();
        } catch (const ERUVeException& e) {
            return e.Message();
        }
        return QString();
    }
};

} // namespace slipstest
