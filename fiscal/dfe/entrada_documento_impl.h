/*
 * Keeps a document model and its XML text in step for an entry class that passes itself as Entrada
 * and is reached through self(). A write runs the family's writer and goes through aplicarEscrita,
 * which stores the text, the file name and the alerts together; LerXML goes the other way and
 * replaces the model from a text. Saving to a file or stream calls seguirModelo first, so that the
 * text follows changes made to the model. Operations that may fail halfway take guardarEstado
 * first and hand it to restaurarEstado.
 */
#pragma once

// The bodies of the entry frame, for the family's own source, which instantiates it for its entry.

#include "fiscal/dfe/entrada_documento.h"
#include "fiscal/dfe/texto_xml.h"
#include "platform/xml/xml_util.h"

#include <QFileInfo>
#include <QIODevice>

#include <exception>

namespace talvex::dfe {

template <class Entrada, class Modelo, class Escritor, class Leitor, class Excecao>
QString EntradaDocumento<Entrada, Modelo, Escritor, Leitor, Excecao>::NumID() const {
    // Drops whatever is not a digit from the model's Id, so "ABC123" gives "123". An Id without
    // digits gives the empty text, which nomeArquivoCompleto refuses.
    return onlyDigits(self().idDoModelo());
}

template <class Entrada, class Modelo, class Escritor, class Leitor, class Excecao>
int EntradaDocumento<Entrada, Modelo, Escritor, Leitor, Excecao>::cStat() const {
    return self().protocolo().cStat;
}

template <class Entrada, class Modelo, class Escritor, class Leitor, class Excecao>
QString EntradaDocumento<Entrada, Modelo, Escritor, Leitor, Excecao>::Msg() const {
    return self().protocolo().xMotivo;
}

template <class Entrada, class Modelo, class Escritor, class Leitor, class Excecao>
QString EntradaDocumento<Entrada, Modelo, Escritor, Leitor, Excecao>::GerarXML() {
    // The Id is taken before the writer runs, because a run may change it and aplicarEscrita
    // compares the two to decide whether the file name still fits.
    const QString idAntes = self().idDoModelo();
    return aplicarEscrita(self().escrever(*self().FWriter), idAntes);
}

template <class Entrada, class Modelo, class Escritor, class Leitor, class Excecao>
void EntradaDocumento<Entrada, Modelo, Escritor, Leitor, Excecao>::SetXMLOriginal(const QString& AValue) {
    QString agora;
    if (!self().idDoModelo().isEmpty()) {
        // Writing here serves just to learn what the model gives now, for definirTexto to have
        // beside the new text. A run can alter the model, so the state is put back before the text
        // is set.
        auto antes = guardarEstado();
        try {
            agora = self().escrever(*self().FWriter);
        } catch (const std::exception&) {
            // A model that cannot be written does not stop the caller from setting a text;
            // definirTexto then gets an empty second argument, as it does for a model without an
            // Id.
            agora.clear();
        }
        restaurarEstado(antes);
    }
    definirTexto(AValue, agora);
}

template <class Entrada, class Modelo, class Escritor, class Leitor, class Excecao>
bool EntradaDocumento<Entrada, Modelo, Escritor, Leitor, Excecao>::LerXML(const QString& AXML) {
    const QString xml = comDeclaracaoUtf8(AXML);
    // The text is parsed into a new model, and the current one is replaced only after the reader
    // finishes. A reader that throws therefore leaves the old model and its text as they were.
    auto lido = self().novoModelo();
    lerTexto(*lido, xml);
    self().trocarModelo(std::move(lido));
    guardarTexto(xml);
    FTextoDoModelo.deFora(FXMLOriginal);
    // Failure is told by exception; the result is never false.
    return true;
}

template <class Entrada, class Modelo, class Escritor, class Leitor, class Excecao>
bool EntradaDocumento<Entrada, Modelo, Escritor, Leitor, Excecao>::GravarXML(const QString& NomeArquivo,
                                                                             const QString& PathArquivo) {
    // Taken before seguirModelo, which may rewrite the text, the name and the model. Both a throw
    // and a false from Gravar bring this state back, so a failed save leaves no new file name
    // behind.
    auto antes = guardarEstado();
    bool gravado = false;
    try {
        seguirModelo();
        // The name is worked out after seguirModelo, since it may be built from an Id which that
        // step has just changed.
        FNomeArq = self().CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
        gravado = self().componente().Gravar(FNomeArq, FXMLOriginal.toUtf8(), QFileInfo(FNomeArq).path());
    } catch (...) {
        restaurarEstado(antes);
        throw;
    }
    if (!gravado)
        restaurarEstado(antes);
    return gravado;
}

template <class Entrada, class Modelo, class Escritor, class Leitor, class Excecao>
bool EntradaDocumento<Entrada, Modelo, Escritor, Leitor, Excecao>::GravarStream(QIODevice* AStream) {
    // Checked before seguirModelo, so a null stream raises without the model or the text being
    // touched.
    exigirStream(AStream);
    seguirModelo();
    // The text's own bytes, as its declaration says.
    escreverNoStream(AStream);
    return true;
}

template <class Entrada, class Modelo, class Escritor, class Leitor, class Excecao>
void EntradaDocumento<Entrada, Modelo, Escritor, Leitor, Excecao>::lerTexto(Modelo& AModelo,
                                                                            const QString& texto) {
    Leitor r(&AModelo);
    // The reader is given UTF-8 bytes whatever the text declares, which is why LerXML passes its
    // text through comDeclaracaoUtf8 beforehand.
    r.Arquivo = texto.toUtf8();
    r.LerXml();
}

template <class Entrada, class Modelo, class Escritor, class Leitor, class Excecao>
QString EntradaDocumento<Entrada, Modelo, Escritor, Leitor, Excecao>::aplicarEscrita(const QString& escrito,
                                                                                     const QString& idAntes) {
    guardarTexto(escrito);
    FTextoDoModelo.escrito(escrito);
    // A name already chosen follows a changed Id: it is worked out again in the same folder, with
    // an empty name as argument. An entry that has no name yet stays without one.
    if (!FNomeArq.isEmpty() && self().idDoModelo() != idAntes)
        FNomeArq = self().CalcularNomeArquivoCompleto(QString(), QFileInfo(FNomeArq).path());
    // The alerts are those of FWriter's latest run, so the text passed in must come from FWriter
    // and no other run of it may come between.
    FAlertas = self().FWriter->ListaDeAlertas().join(FQuebra);
    return FXMLOriginal;
}

template <class Entrada, class Modelo, class Escritor, class Leitor, class Excecao>
void EntradaDocumento<Entrada, Modelo, Escritor, Leitor, Excecao>::seguirModelo() {
    if (FXMLOriginal.isEmpty()) {
        GerarXML();
        return;
    }
    // Both the state and the Id are captured before seguir can call the writer; captured later,
    // they could already hold what that run changed.
    auto antes = guardarEstado();
    const QString idAntes = self().idDoModelo();
    // Gives what the writer makes of a kept text once it is read back. It uses a model and a
    // writer of its own, so neither the entry's model nor FWriter's alert list is disturbed.
    const auto escritaDoLido = [this](const QString& texto) {
        Modelo lido;
        lerTexto(lido, texto);
        Escritor w(lido);
        return self().escrever(w);
    };
    FTextoDoModelo.seguir([this] { return self().escrever(*self().FWriter); }, escritaDoLido,
                          [&] { restaurarEstado(antes); },
                          [&](const QString& agora) { aplicarEscrita(agora, idAntes); });
}

template <class Entrada, class Modelo, class Escritor, class Leitor, class Excecao>
template <class Pasta>
QString EntradaDocumento<Entrada, Modelo, Escritor, Leitor, Excecao>::nomeArquivoCompleto(
    QString NomeArquivo, QString PathArquivo, Pasta pastaPadrao) const {
    // With no name given, the Id's digits and FSufixo make one: digits "123", suffix "-x.xml" and
    // folder "/tmp/a" give "/tmp/a/123-x.xml".
    if (NomeArquivo.isEmpty()) {
        const QString id = self().NumID();
        if (id.isEmpty())
            throw Excecao(QStringLiteral("ID Inválido. Impossível Salvar XML"));
        NomeArquivo = id + FSufixo;
    }
    // This copy serves only the test for a folder in the name. A name that has one is returned
    // with its own separators, and PathArquivo is then ignored.
    QString comBarras = NomeArquivo;
    comBarras.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (comBarras.contains(QLatin1Char('/')))
        return NomeArquivo;
    // The default folder is asked for only when it is needed, as pastaPadrao is a callable and not
    // a ready value.
    if (PathArquivo.isEmpty())
        PathArquivo = pastaPadrao();
    if (!PathArquivo.endsWith(QLatin1Char('/')) && !PathArquivo.endsWith(QLatin1Char('\\')))
        PathArquivo += QLatin1Char('/');
    return PathArquivo + NomeArquivo;
}

template <class Entrada, class Modelo, class Escritor, class Leitor, class Excecao>
template <class Tomar>
void EntradaDocumento<Entrada, Modelo, Escritor, Leitor, Excecao>::assinarComo(const QString& raiz,
                                                                               const QString& grupo,
                                                                               bool salvar, Tomar tomar) {
    auto& comp = self().componente();
    auto& ssl = comp.SSL();
    // With the AntesDeAssinar hook set, the certificate's CNPJ is not asked for here and
    // conferirTitular is not called; tomar is told so through its second argument.
    const bool comGancho = bool(ssl.AntesDeAssinar);
    if (!comGancho)
        self().conferirTitular(ssl.CertCNPJ());
    auto antes = guardarEstado();
    try {
        // The XML is generated anew for every signature, so what is signed is the model as it
        // stands and not an older text.
        const QString xml = GerarXML();
        // tomar has to store the signed text in FXMLAssinado, because salvarAssinado writes that
        // field. A throw from any step, saving included, undoes the signature and the new XML
        // alike.
        tomar(comDeclaracaoUtf8(ssl.Assinar(xml, raiz, grupo)), comGancho);
        if (salvar)
            salvarAssinado();
    } catch (...) {
        restaurarEstado(antes);
        throw;
    }
}

template <class Entrada, class Modelo, class Escritor, class Leitor, class Excecao>
void EntradaDocumento<Entrada, Modelo, Escritor, Leitor, Excecao>::salvarAssinado() {
    // The name worked out here is used for this save and is not kept in FNomeArq.
    const QString nome = FNomeArq.isEmpty() ? self().CalcularNomeArquivoCompleto() : FNomeArq;
    self().componente().Gravar(nome, FXMLAssinado.toUtf8(), QFileInfo(nome).path());
}

// Entrada::kImpressao is a table of member pointers: one to the entry's smart pointer that holds
// the model, the others to the report's methods. The printing code can thus be shared by families
// whose reports and models have different types.
template <class Entrada, class Modelo, class Escritor, class Leitor, class Excecao>
template <class Relatorio>
void EntradaDocumento<Entrada, Modelo, Escritor, Leitor, Excecao>::imprimirPDFNo(Relatorio& d) const {
    (d.*Entrada::kImpressao.pdf)((self().*Entrada::kImpressao.modelo).get());
}

template <class Entrada, class Modelo, class Escritor, class Leitor, class Excecao>
void EntradaDocumento<Entrada, Modelo, Escritor, Leitor, Excecao>::Imprimir() {
    (relatorioExigido().*Entrada::kImpressao.imprimir)((self().*Entrada::kImpressao.modelo).get());
}

template <class Entrada, class Modelo, class Escritor, class Leitor, class Excecao>
void EntradaDocumento<Entrada, Modelo, Escritor, Leitor, Excecao>::ImprimirPDF() {
    imprimirPDFNo(relatorioExigido());
}

template <class Entrada, class Modelo, class Escritor, class Leitor, class Excecao>
bool EntradaDocumento<Entrada, Modelo, Escritor, Leitor, Excecao>::ImprimirPDF(QIODevice* AStream) {
    // The report is obtained and the stream checked before the stream is emptied, so a throw from
    // either leaves its old content in place.
    auto& d = relatorioExigido();
    exigirStream(AStream);
    esvaziarStream(AStream);
    (d.*Entrada::kImpressao.pdfNoStream)(AStream, (self().*Entrada::kImpressao.modelo).get());
    return true;
}

template <class Entrada, class Modelo, class Escritor, class Leitor, class Excecao>
void EntradaDocumento<Entrada, Modelo, Escritor, Leitor, Excecao>::exigirStream(QIODevice* AStream) {
    if (!AStream)
        throw Excecao(QStringLiteral("Stream inválido"));
}
template <class Entrada, class Modelo, class Escritor, class Leitor, class Excecao>
void EntradaDocumento<Entrada, Modelo, Escritor, Leitor, Excecao>::EnviarEmail(
    const QString& sPara, const QString& sAssunto, const QStringList& sMensagem, bool EnviaPDF,
    const QStringList& sCC, const QStringList& Anexos, const QStringList& sReplyTo, bool ManterPDFSalvo,
    const QStringList& sBCC) {
    // A generic lambda, so the report's type need not be named here; pdfDoRelatorio gets it
    // together with the report pointer and EnviaPDF.
    const auto imprimir = [this](auto& r) { imprimirPDFNo(r); };
    auto* relatorio = self().componente().relatorioDaFamilia();
    if (!enviarPorEmail(self().componente(),
                        {sPara, sAssunto, sMensagem, sCC, Anexos, sReplyTo, sBCC, ManterPDFSalvo},
                        self().NumID() + FSufixo, pdfDoRelatorio(EnviaPDF, relatorio, imprimir)))
        throw Excecao(semMail());
}

} // namespace talvex::dfe
