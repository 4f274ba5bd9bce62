// The SAT component's device commands: what each logs, sends and decodes, and the files it keeps.

#include "fiscal/sat/cfe_canc.h"
#include "fiscal/sat/cfe_model.h"
#include "fiscal/sat/rede.h"
#include "fiscal/sat/sat.h"
#include "fiscal/sat/sat_class.h"
#include "platform/base/text_codec.h"
#include "platform/base/text_utils.h"
#include "platform/net/ssl.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace talvex::sat;

namespace comandos_sat {

// Used for the text arguments of the driver calls, such as the CNPJ, the codes, the certificate
// and the network settings. Sale and cancellation XML goes through xmlUtf8 instead, or is sent as
// plain UTF-8 by TesteFimAFim.
QByteArray ansi(const QString& s) {
    return EncodeWin1252(s);
}

// Serves both directions: xmlUtf8 puts it on what is sent, and DecodificarVenda puts it on a
// returned sale that came without one.
const QByteArray kDeclaracaoUtf8 = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// The XML as UTF-8 bytes with a UTF-8 declaration: one that already declares UTF-8 goes as it stands.
QByteArray xmlUtf8(const QString& xml) {
    static const QRegularExpression declarada(QStringLiteral("encoding.*utf-8"),
                                              QRegularExpression::CaseInsensitiveOption);
    // Only the first 50 characters are searched, so the same words further down the document do
    // not count. The usual declaration takes 38 characters and fits. Callers trim the text first,
    // so leading blanks do not use up that space.
    if (declarada.match(xml.left(50)).hasMatch())
        return xml.toUtf8();
    // A declaration with another encoding, say ISO-8859-1, is taken off together with the blanks
    // before it. Left in place it would contradict the UTF-8 bytes, and XML allows just one
    // declaration, at the very start.
    static const QRegularExpression declaracao(QStringLiteral("^\\s*<\\?xml[^>]*\\?>"));
    QString t = xml;
    t.remove(declaracao);
    return kDeclaracaoUtf8 + t.toUtf8();
}

// The network settings with the Wi-Fi key and the passwords masked, for the log.
QString redeMascarada(const QString& xml) {
    // The back-reference makes the closing tag match the opening one, and the value cannot run
    // past the next "<". So <senha>abc</senha> becomes <senha>***</senha>, and an empty value also
    // shows as ***. A new secret field must be added to this list or it will show up in the log.
    static const QRegularExpression segredos(QStringLiteral("<(codigo|senha|proxy_senha)>[^<]*</\\1>"));
    QString t = xml;
    return t.replace(segredos, QStringLiteral("<\\1>***</\\1>"));
}

// A file name from outside (the device's ID, a batch file's) as a plain name: no folder part, no climbing.
QString nomeSeguro(const QString& nome) {
    // Separators are dropped rather than replaced: "../a/b.xml" becomes "..ab.xml" here, ".ab.xml"
    // once the dots are collapsed, and "ab.xml" at the end. Accented letters stay, because the
    // letter test covers Unicode.
    QString n;
    for (QChar c : nome)
        if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('.'))
            n += c;
    static const QRegularExpression pontos(QStringLiteral("\\.{2,}"));
    n.replace(pontos, QStringLiteral("."));
    // Without a leading dot the result is neither a hidden file nor the folder itself. A name made
    // only of dots comes out empty.
    while (n.startsWith(QLatin1Char('.')))
        n.remove(0, 1);
    return n;
}

} // namespace comandos_sat

using namespace comandos_sat;

QString TRUVeSAT::AtivarSAT(int subComando, const QString& CNPJ, int cUF) {
    const QString cnpj = talvex::text::onlyDigits(CNPJ);
    // The empty second argument is the place of the application's handler: this command has no
    // event, so only the driver can answer it. The driver runs inside the lambda, which lets the
    // frame decide when, or whether, the device is called.
    return Executar(QStringLiteral("AtivarSAT( %1, %2, %3 )").arg(subComando).arg(cnpj).arg(cUF), {},
                    [&] { return FSAT->AtivarSAT(subComando, ansi(cnpj), cUF); });
}

QString TRUVeSAT::AssociarAssinatura(const QString& CNPJvalue, const QString& assinaturaCNPJs) {
    const QString cnpj = talvex::text::onlyDigits(CNPJvalue);
    return Executar(QStringLiteral("AssociarAssinatura( %1, %2 )").arg(cnpj, assinaturaCNPJs), {},
                    [&] { return FSAT->AssociarAssinatura(ansi(cnpj), ansi(assinaturaCNPJs)); });
}

QString TRUVeSAT::AtualizarSoftwareSAT() {
    return Executar(QStringLiteral("AtualizarSoftwareSAT"), {}, [&] { return FSAT->AtualizarSoftwareSAT(); });
}

QString TRUVeSAT::BloquearSAT() {
    return Executar(QStringLiteral("BloquearSAT"), {}, [&] { return FSAT->BloquearSAT(); });
}

QString TRUVeSAT::DesbloquearSAT() {
    return Executar(QStringLiteral("DesbloquearSAT"), {}, [&] { return FSAT->DesbloquearSAT(); });
}

QString TRUVeSAT::ComunicarCertificadoICPBRASIL(const QString& certificado) {
    return Executar(QStringLiteral("ComunicarCertificadoICPBRASIL( %1 )").arg(certificado), {},
                    [&] { return FSAT->ComunicarCertificadoICPBRASIL(ansi(certificado)); });
}

QString TRUVeSAT::ConfigurarInterfaceDeRede(const QString& dadosConfiguracao) {
    QString xml = dadosConfiguracao;
    // Blank text means "send what Rede holds". Given text is loaded into Rede before the frame
    // starts, so Rede matches what is sent, and it keeps those settings even if the frame then
    // refuses the command.
    if (xml.trimmed().isEmpty())
        xml = QString::fromUtf8(FRede->AsXMLString());
    else
        FRede->SetXMLString(xml.toUtf8());
    // Only the logged copy is masked; the driver gets the full XML with its passwords.
    return Executar(QStringLiteral("ConfigurarInterfaceDeRede( %1 )").arg(redeMascarada(xml)), {},
                    [&] { return FSAT->ConfigurarInterfaceDeRede(ansi(xml)); });
}

QString TRUVeSAT::ConsultarSAT() {
    return Executar(
        QStringLiteral("ConsultarSAT"),
        [&] {
            // Without a handler the text stays empty, which is how the event step says that the
            // application gave no answer.
            QString r;
            if (OnConsultarSAT)
                OnConsultarSAT(r);
            return r;
        },
        [&] { return FSAT->ConsultarSAT(); });
}

QString TRUVeSAT::ConsultarStatusOperacional() {
    const QString r = Executar(
        QStringLiteral("ConsultarStatusOperacional"),
        [&] {
            QString t;
            if (OnConsultaStatusOperacional)
                OnConsultaStatusOperacional(t);
            return t;
        },
        [&] { return FSAT->ConsultarStatusOperacional(); });
    // With a code other than 10000, Status and Rede keep what the previous query left in them, so
    // check codigoDeRetorno before relying on either.
    if (FResposta.codigoDeRetorno == 10000)
        FStatus.LerResposta(FResposta.RetornoLst, *FRede);
    return FRespostaComando.isEmpty() ? r : FRespostaComando;
}

QString TRUVeSAT::ConsultarNumeroSessao(int cNumeroDeSessao) {
    // The last lambda runs once the command has started and tells the frame which session is being
    // asked for again. Asking for 123456 puts 123456 in FSessaoAVerificar, since the query itself
    // runs under a new session number of its own.
    Executar(
        QStringLiteral("ConsultarNumeroSessao( %1 )").arg(cNumeroDeSessao),
        [&] {
            QString r;
            if (OnConsultarNumeroSessao)
                OnConsultarNumeroSessao(QString::number(cNumeroDeSessao), r);
            return r;
        },
        [&] { return FSAT->ConsultarNumeroSessao(cNumeroDeSessao); },
        [&] { FSessaoAVerificar = cNumeroDeSessao; });
    // After a recovery the answer has already been decoded; decoding it here again would load the
    // document and write its file a second time.
    if (!FRecuperou) {
        // The session asked for may have been a sale or a cancellation. Each decoder acts only on
        // its own return code, 6000 or 7000, so at most one of them does anything.
        DecodificarVenda();
        DecodificarCancelamento();
    }
    return FRespostaComando;
}

QString TRUVeSAT::ConsultarUltimaSessaoFiscal() {
    // The caller does not know the number of the last fiscal session, so -1 tells the frame that
    // any session will do.
    Executar(
        QStringLiteral("ConsultarUltimaSessaoFiscal"),
        [&] {
            QString r;
            if (OnConsultarUltimaSessaoFiscal)
                OnConsultarUltimaSessaoFiscal(r);
            return r;
        },
        [&] { return FSAT->ConsultarUltimaSessaoFiscal(); }, [&] { FSessaoAVerificar = -1; });
    if (!FRecuperou) {
        DecodificarVenda();
        DecodificarCancelamento();
    }
    return FRespostaComando;
}

QString TRUVeSAT::EnviarDadosVenda() {
    // Goes through the text overload, so both forms share the same checks, log, saved file and
    // decoding.
    return EnviarDadosVenda(QString::fromUtf8(FCFe->GerarXML(true)));
}

QString TRUVeSAT::EnviarDadosVenda(const QString& dadosVenda) {
    // The check comes before the frame starts, so a missing sale raises without using up a session
    // or touching the device.
    const QString xml = dadosVenda.trimmed();
    if (xml.isEmpty())
        throw ERUVeSATErro(QStringLiteral("Parâmetro: \"dadosVenda\" não informado"));
    // Converted once, so the handler, the driver and the saved "-env" file all get the same
    // document.
    const QByteArray bytes = xmlUtf8(xml);
    QElapsedTimer tempo;
    auto logTempo = [&] {
        // Nanoseconds turned into seconds with three decimals: 1234567890 is logged as 1.235.
        DoLog(QStringLiteral("  Tempo de Processamento: %1 segundos")
                  .arg(QString::number(tempo.nsecsElapsed() / 1e9, 'f', 3)));
    };
    Executar(
        QStringLiteral("EnviarDadosVenda( %1 )").arg(xml),
        [&] {
            DoLog(QStringLiteral("  Inicio do Envio"));
            // The driver lambda below reads this timer too, so the event step has to run before
            // it. The time logged there includes whatever the handler took.
            tempo.start();
            QString r;
            if (OnEnviarDadosVenda)
                OnEnviarDadosVenda(QString::fromUtf8(bytes), r);
            // Logged here only when the handler answered; otherwise the driver step logs the time
            // after its call.
            if (!r.isEmpty())
                logTempo();
            return r;
        },
        [&] {
            const QByteArray r = FSAT->EnviarDadosVenda(bytes);
            logTempo();
            return r;
        },
        [&] {
            if (!FConfigArquivos->SalvarEnvio)
                return;
            // Named by the moment and the session, not by the ID in CFe, because the XML given
            // need not be the document held there. FnumeroSessao is already this command's number,
            // since this step runs after the frame has started.
            const QString nome = FConfigArquivos->PrefixoArqCFe +
                                 QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) +
                                 QStringLiteral("-") +
                                 talvex::text::padLeft(QString::number(FnumeroSessao), 6);
            const QString arq = CalcCFeNomeArq(FConfigArquivos->PastaEnvio(), nome, QStringLiteral("-env"));
            SalvarTexto(arq, bytes);
            DoLog(QStringLiteral("  Gravando XML Venda enviado: ") + arq);
        });
    if (!FRecuperou)
        DecodificarVenda();
    return FRespostaComando;
}

QString TRUVeSAT::CancelarUltimaVenda() {
    // Must come first: it rebuilds CFeCanc from the sale in CFe, and the key and XML on the next
    // line are read from the result. Whatever CFeCanc held before is lost.
    CFe2CFeCanc();
    return CancelarUltimaVenda(FCFeCanc->infCFe.chCanc, QString::fromUtf8(FCFeCanc->GerarXML(true)));
}

QString TRUVeSAT::CancelarUltimaVenda(const QString& chave, const QString& dadosCancelamento) {
    const QString log = QStringLiteral("CancelarUltimaVenda( %1, %2 )").arg(chave, dadosCancelamento);
    const QString ch = chave.trimmed(), dados = dadosCancelamento.trimmed();
    if (ch.isEmpty())
        throw ERUVeSATErro(QStringLiteral("Parâmetro: \"chave\" não informado"));
    if (dados.isEmpty())
        throw ERUVeSATErro(QStringLiteral("Parâmetro: \"dadosCancelamento\" não informado"));
    // The key goes to the driver through ansi, but the XML goes as UTF-8 because its declaration
    // says so.
    const QByteArray bytes = xmlUtf8(dados);
    Executar(
        log,
        [&] {
            QString r;
            if (OnCancelarUltimaVenda)
                OnCancelarUltimaVenda(QString::fromUtf8(bytes), r);
            return r;
        },
        [&] { return FSAT->CancelarUltimaVenda(ansi(ch), bytes); },
        [&] {
            // Only once the frame took the command, so a refused one leaves no file.
            if (!FConfigArquivos->SalvarEnvio)
                return;
            const QString arq =
                CalcCFeCancNomeArq(FConfigArquivos->PastaEnvio(), QString(), QStringLiteral("-env"));
            SalvarTexto(arq, bytes);
            DoLog(QStringLiteral("  Gravando XML Cancelamento enviado: ") + arq);
        });
    if (!FRecuperou)
        DecodificarCancelamento();
    return FRespostaComando;
}

QString TRUVeSAT::TesteFimAFim(const QString& dadosVenda) {
    Executar(QStringLiteral("TesteFimAFim(%1 )").arg(dadosVenda), {}, [&] {
        // Saved before the device is called, so the request stays on disk even if the driver
        // raises.
        if (FConfigArquivos->SalvarEnvio) {
            const QString nome = FConfigArquivos->PrefixoArqCFe +
                                 QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) +
                                 QStringLiteral("-") +
                                 talvex::text::padLeft(QString::number(FnumeroSessao), 6);
            const QString arq =
                CalcCFeNomeArq(FConfigArquivos->PastaEnvio(), nome, QStringLiteral("-teste-env"));
            SalvarTexto(arq, dadosVenda.toUtf8());
            DoLog(QStringLiteral("  Gravando XML TesteFimAFim enviado: ") + arq);
        }
        return FSAT->TesteFimAFim(dadosVenda.toUtf8());
    });
    // The document is in field 5 of a test answer, which needs at least six fields; a real sale
    // has it in field 6.
    if (FResposta.codigoDeRetorno == 9000 && FResposta.RetornoLst.size() > 5) {
        // The document sent back replaces the one in CFe, so a sale being prepared there is lost.
        // The "-teste" suffix below keeps its file apart from those of real sales.
        FCFe->SetXMLString(QByteArray::fromBase64(FResposta.RetornoLst[5].toLatin1()));
        if (FConfigArquivos->SalvarCFe) {
            const QString arq =
                CalcCFeNomeArq(FConfigArquivos->PastaCFeVenda(), QString(), QStringLiteral("-teste"));
            SalvarTexto(arq, FCFe->XMLOriginal());
            DoLog(QStringLiteral("  Gravando XML TesteFimAFim recebido: ") + arq);
        }
    }
    return FRespostaComando;
}

void TRUVeSAT::ExtrairLogs(QIODevice& Stream) {
    Executar(
        QStringLiteral("ExtrairLogs"),
        [&] {
            QString r;
            if (OnExtrairLogs)
                OnExtrairLogs(r);
            return r;
        },
        [&] { return FSAT->ExtrairLogs(); });
    // With another code, or too few fields, the stream is left as it was and nothing is raised.
    // The caller has to look at Resposta to tell the two cases apart.
    if (FResposta.RetornoLst.size() > 5 && FResposta.codigoDeRetorno == 15000) {
        const QByteArray log = QByteArray::fromBase64(FResposta.RetornoLst[5].toLatin1());
        if (auto* b = qobject_cast<QBuffer*>(&Stream)) {
            // Emptied first, as a shorter log would otherwise leave the tail of the old content
            // behind it.
            b->buffer().clear();
            b->seek(0);
        } else {
            Stream.seek(0);
        }
        Stream.write(log);
    }
}

void TRUVeSAT::ExtrairLogs(QStringList& Lista) {
    QBuffer b;
    b.open(QIODevice::ReadWrite);
    ExtrairLogs(b);
    // "\r\n" comes first in the pattern so that it counts as one break, not two. "a\r\nb\r\n"
    // splits into "a", "b" and an empty entry, which is removed below; an empty log ends as an
    // empty list.
    Lista = DecodeText(b.data()).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!Lista.isEmpty() && Lista.last().isEmpty())
        Lista.removeLast();
}

void TRUVeSAT::ExtrairLogs(const QString& NomeArquivo) {
    if (NomeArquivo.trimmed().isEmpty())
        throw ERUVeSATErro(QStringLiteral("Nome para Arquivo de Log não especificado"));
    QStringList l;
    ExtrairLogs(l);
    // Line ends are made uniform whatever the device used: "a" and "b" are written as
    // "a\r\nb\r\n". An empty log writes an empty file.
    SalvarTexto(NomeArquivo, l.isEmpty() ? QByteArray() : (l.join(QStringLiteral("\r\n")) + "\r\n").toUtf8());
}

QString TRUVeSAT::TrocarCodigoDeAtivacao(const QString& codigoDeAtivacaoOuEmergencia, int opcao,
                                         const QString& novoCodigo) {
    // The codes never reach the log.
    return Executar(QStringLiteral("TrocarCodigoDeAtivacao(***, %1, *** )").arg(opcao), {}, [&] {
        return FSAT->TrocarCodigoDeAtivacao(ansi(codigoDeAtivacaoOuEmergencia), opcao, ansi(novoCodigo));
    });
}

void TRUVeSAT::DecodificarVenda() {
    // Any other code returns silently: the command itself has already reported it through
    // Resposta, and CFe stays as it was.
    if (FResposta.codigoDeRetorno != 6000 || FResposta.RetornoLst.size() <= 6)
        return;
    QByteArray xml = QByteArray::fromBase64(FResposta.RetornoLst[6].toLatin1());
    // Some answers may start directly at the root element, so the declaration is added only when
    // it is absent.
    if (!xml.trimmed().startsWith("<?xml"))
        xml = kDeclaracaoUtf8 + xml;
    FCFe->SetXMLString(xml);
    if (!FConfigArquivos->SalvarCFe)
        return;
    // Worked out after loading, because the folder and the name come from the CNPJ, date and ID of
    // the document just read.
    const QString arq = CalcCFeNomeArq(FConfigArquivos->PastaCFeVenda());
    SalvarTexto(arq, FCFe->XMLOriginal());
    // A failed write raises before this line, so NomeArquivo is not set to a file that was not
    // written. CFe itself is already loaded by then.
    FCFe->NomeArquivo = arq;
    DoLog(QStringLiteral("  Gravando XML Venda recebido: ") + arq);
}

void TRUVeSAT::DecodificarCancelamento() {
    // Same pattern as the sale, with code 7000 and its own switch, SalvarCFeCanc. CFeCanc is
    // replaced even when nothing is saved.
    if (FResposta.codigoDeRetorno != 7000 || FResposta.RetornoLst.size() <= 6)
        return;
    FCFeCanc->SetXMLString(QByteArray::fromBase64(FResposta.RetornoLst[6].toLatin1()));
    if (!FConfigArquivos->SalvarCFeCanc)
        return;
    const QString arq = CalcCFeCancNomeArq(FConfigArquivos->PastaCFeCancelamento());
    SalvarTexto(arq, FCFeCanc->XMLOriginal());
    FCFeCanc->NomeArquivo = arq;
    DoLog(QStringLiteral("  Gravando XML Cancelamento recebido: ") + arq);
}

void TRUVeSAT::SalvarTexto(const QString& Arquivo, const QByteArray& Conteudo) {
    try {
        // The message is kept but the type changes, so a caller can tell a file that could not be
        // written from a command that failed. That matters after a sale: the device may have
        // authorised it already, and sending it again would be wrong.
        gravarArquivo(Arquivo, Conteudo);
    } catch (const ERUVeException& e) {
        throw ERUVeSATErroArquivo(e.Message());
    }
}

namespace {

QString nomeNaPasta(const QString& pasta, const QString& nome, const QString& sufixo,
                    const QString& extensao) {
    // Creates missing parent folders too, and succeeds when the folder is already there.
    if (!QDir().mkpath(pasta))
        throw ERUVeSATErroArquivo(QStringLiteral("Não foi possível criar a pasta %1").arg(pasta));
    // Suffix and extension are cleaned together with the name, so no part of it can leave the
    // folder. Nothing is put between folder and name, so pasta must already end with its
    // separator.
    return pasta + nomeSeguro(nome + sufixo + extensao);
}

} // namespace

QString TRUVeSAT::CalcCFeNomeArq(const QString& Pasta, const QString& NomeArquivo, const QString& Sufixo,
                                 const QString& Extensao) {
    // The folder follows the CNPJ and issue date of the CF-e in memory, even when the caller gives
    // the file name.
    const QString pasta = FConfigArquivos->CalcPath(Pasta, FCFe->Emit.CNPJ, FCFe->ide.Emissao());
    const QString nome =
        NomeArquivo.isEmpty() ? FConfigArquivos->PrefixoArqCFe + FCFe->infCFe.ID : NomeArquivo;
    return nomeNaPasta(pasta, nome, Sufixo, Extensao);
}

QString TRUVeSAT::CalcCFeCancNomeArq(const QString& Pasta, const QString& NomeArquivo, const QString& Sufixo,
                                     const QString& Extensao) {
    const QDate d = FCFeCanc->ide.dEmi();
    // A valid date without a valid time counts as midnight; without a valid date, CalcPath gets a
    // null date and time.
    const QDateTime data =
        d.isValid() ? QDateTime(d, FCFeCanc->ide.hEmi().isValid() ? FCFeCanc->ide.hEmi() : QTime(0, 0))
                    : QDateTime();
    const QString pasta = FConfigArquivos->CalcPath(Pasta, FCFeCanc->Emit.CNPJ, data);
    QString nome = NomeArquivo;
    if (nome.isEmpty()) {
        // A request that has no ID yet is named by the digits of the key of the sale it cancels.
        // Once the answer is loaded, its own ID is used, so the two files have different names.
        const QString id = FCFeCanc->infCFe.ID.isEmpty() ? talvex::text::onlyDigits(FCFeCanc->infCFe.chCanc)
                                                         : FCFeCanc->infCFe.ID;
        nome = FConfigArquivos->PrefixoArqCFeCanc + id;
    }
    return nomeNaPasta(pasta, nome, Sufixo, Extensao);
}

void TRUVeSAT::InicializaCFe(TCFe* ACFe) {
    TCFe& c = ACFe ? *ACFe : *FCFe;
    // Cleared first so that no items, payments or customer of the previous sale remain; only the
    // settings below are filled in again.
    c.Clear();
    c.ide.CNPJ = FConfig->ide_CNPJ;
    c.ide.tpAmb = FConfig->ide_tpAmb;
    c.ide.numeroCaixa = FConfig->ide_numeroCaixa;
    // Asks the application's handler on each call, and gives an empty text when there is none.
    c.ide.signAC = signAC();
    c.ide.modelo = 59;
    c.Emit.CNPJ = FConfig->emit_CNPJ;
    c.Emit.IE = FConfig->emit_IE;
    c.Emit.IM = FConfig->emit_IM;
    c.Emit.cRegTrib = FConfig->emit_cRegTrib;
    c.Emit.cRegTribISSQN = FConfig->emit_cRegTribISSQN;
    c.Emit.indRatISSQN = FConfig->emit_indRatISSQN;
    // Rounded to four decimals to drop binary leftovers: 0.0799999 becomes 799.999, then 800, then
    // 0.08.
    c.infCFe.versaoDadosEnt = Currency(std::round(FConfig->infCFe_versaoDadosEnt * 10000) / 10000);
}

void TRUVeSAT::CFe2CFeCanc() {
    TCFeCanc& k = *FCFeCanc;
    k.Clear();
    k.infCFe.versao = FCFe->infCFe.versao.toDouble();
    // infCFe.ID is held without the prefix, so it is added here to form the full key. CFe must
    // still hold the authorised sale, as its ID, date and time identify what is cancelled.
    k.infCFe.chCanc = PrefixoCFe() + FCFe->infCFe.ID;
    k.infCFe.SetdEmi(FCFe->ide.dEmi());
    k.infCFe.SethEmi(FCFe->ide.hEmi());
    k.ide.CNPJ = FCFe->ide.CNPJ;
    k.ide.signAC = FCFe->ide.signAC;
    k.ide.numeroCaixa = FCFe->ide.numeroCaixa;
    k.Dest.CNPJCPF = FCFe->Dest.CNPJCPF;
}

bool TRUVeSAT::ValidarDadosVenda(const QString& dadosVenda, QString& msgErro) {
    msgErro.clear();
    // A missing schema or document raises, which leaves the false result for what the validation
    // itself reports, with the reason in msgErro.
    if (FConfig->ArqSchema.isEmpty())
        throw ERUVeSATErro(QStringLiteral("Config.ArqSchema não informado"));
    if (dadosVenda.trimmed().isEmpty())
        throw ERUVeSATErro(QStringLiteral("Parâmetro: \"dadosVenda\" não informado"));
    // Set on each call, so a change of library in Config takes effect at the next validation.
    FSSL->SetSSLXmlSignLib(FConfig->XmlSignLib());
    return FSSL->Validar(dadosVenda, FConfig->ArqSchema, msgErro);
}

double TRUVeSAT::VerificarVersaoSAT(double VersaoLayout) {
    // This is a real device command: it needs the component initialised and free, takes a session,
    // and replaces Resposta and, on success, Status.
    ConsultarStatusOperacional();
    if (FResposta.codigoDeRetorno != 10000)
        throw ERUVeSATErro(QStringLiteral("VerificarVersaoSAT: Erro ao ConsultarStatusOperacional"));
    bool ok = false;
    QString v = FStatus.VER_LAYOUT.trimmed();
    v.replace(QLatin1Char(','), QLatin1Char('.'));
    double versao = v.toDouble(&ok);
    if (!ok)
        versao = -1;
    // Catches both unreadable text, set to -1 above, and a version of zero.
    if (versao <= 0)
        throw ERUVeSATErro(QStringLiteral("VerificarVersaoSAT: Falha ao ler versão do SAT"));
    // The default of 0 skips the comparison and just returns the device's version. Asking for 0.08
    // of a device at 0.07 raises.
    if (VersaoLayout > 0 && versao < VersaoLayout)
        throw ERUVeSATErro(
            QStringLiteral("VerificarVersaoSAT: SAT não suporta a versão [%1]").arg(VersaoLayout, 0, 'f', 6));
    return versao;
}
