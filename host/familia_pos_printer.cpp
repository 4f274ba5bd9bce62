/*
 * Turns the receipt printer's settings into one deferred configuration step. Preparar reads the
 * settings into locals, falling back mostly on the component's current values, and reports bad
 * serial settings. The step it appends to passos then writes them all to the printer when the
 * caller runs it. Until then the component is untouched.
 */
#include "host/familia_pos_printer.h"

#include "components/ruve_pos_printer.h"
#include "host/leitor_componente.h"
#include "platform/base/eruve_exception.h"

namespace talvex::host {

FamiliaPosPrinter::FamiliaPosPrinter() : RUVePosPrinter1(std::make_unique<TRUVePosPrinter>()) {
    // Preparar uses these values as fallbacks for missing keys. Once a step has replaced them, a
    // later run falls back on the replacements instead.
    RUVePosPrinter1->ConfigQRCode.Tipo = 2;
    RUVePosPrinter1->ConfigQRCode.LarguraModulo = 4;
    RUVePosPrinter1->ConfigQRCode.ErrorLevel = 0;
    RUVePosPrinter1->LinhasEntreCupons = 0;
}

// Defined here because unique_ptr needs the complete TRUVePosPrinter to delete it; the header only
// declares that class.
FamiliaPosPrinter::~FamiliaPosPrinter() = default;

void FamiliaPosPrinter::Preparar(LeitorComponente& r, const ContextoEmpresa&, Passos& passos) {
    const QString s = QStringLiteral("PosPrinter");
    // A port of blanks counts as none: no step is added and the rest of the section is not read.
    const QString porta = r.texto(s, QStringLiteral("Porta")).trimmed();
    if (porta.isEmpty())
        return;
    const TRUVePosPrinter& p = *RUVePosPrinter1;
    auto inteiro = [&](const QString& secao, const char* chave, int atual) {
        return r.inteiro(secao, QString::fromLatin1(chave), atual);
    };
    // The register's page writes EspacoLinhas and LinhasEntreCupons; older files have the other names.
    auto umaDas = [&](const char* nova, const char* antiga, int atual) {
        // The presence of the new key decides, not its value: with EspacoLinhas=0 and
        // EspacoEntreLinhas=30 the result is 0. With neither key the current value stays.
        return r.presente(s, QString::fromLatin1(nova)) ? inteiro(s, nova, atual) : inteiro(s, antiga, atual);
    };
    const int modelo = r.ordinal(s, QStringLiteral("Modelo"), int(p.Modelo()), 14, int(p.Modelo()));
    const int colunas = inteiro(s, "Colunas", p.ColunasFonteNormal);
    const int espaco = umaDas("EspacoLinhas", "EspacoEntreLinhas", p.EspacoEntreLinhas);
    const int linhasBuffer = inteiro(s, "LinhasBuffer", p.LinhasBuffer);
    const int linhasPular = umaDas("LinhasEntreCupons", "LinhasPular", p.LinhasEntreCupons);
    const bool cortar = r.booleano(s, QStringLiteral("CortarPapel"), p.CortaPapel);
    // Unlike its neighbours, a missing key gives true here, whatever the component holds.
    const bool controle = r.booleano(s, QStringLiteral("ControlePorta"), true);
    const bool traduzir = r.booleano(s, QStringLiteral("TraduzirTags"), p.TraduzirTags);
    const bool ignorar = r.booleano(s, QStringLiteral("IgnorarTags"), p.IgnorarTags);
    const QString arqLog = r.texto(s, QStringLiteral("ArqLog"), p.ArqLog);
    const int pagina =
        r.ordinal(s, QStringLiteral("PaginaDeCodigo"), int(p.PaginaDeCodigo), 7, int(p.PaginaDeCodigo));
    const QString params = r.texto(s, QStringLiteral("ParamsString")).trimmed();
    const QString barras = QStringLiteral("Barras"), qr = QStringLiteral("QRCode"),
                  logo = QStringLiteral("Logo");
    // The three groups are edited as copies, so a key that is missing keeps its field and the
    // component stays unchanged until the step.
    TRUVeConfigBarras cb = p.ConfigBarras;
    cb.LarguraLinha = inteiro(barras, "Largura", cb.LarguraLinha);
    cb.Altura = inteiro(barras, "Altura", cb.Altura);
    cb.MostrarCodigo = r.booleano(barras, QStringLiteral("HRI"), cb.MostrarCodigo);
    TRUVeConfigQRCode cq = p.ConfigQRCode;
    cq.Tipo = inteiro(qr, "Tipo", cq.Tipo);
    cq.LarguraModulo = inteiro(qr, "LarguraModulo", cq.LarguraModulo);
    cq.ErrorLevel = inteiro(qr, "ErrorLevel", cq.ErrorLevel);
    TRUVeConfigLogo cl = p.ConfigLogo;
    cl.KeyCode1 = inteiro(logo, "KC1", cl.KeyCode1);
    cl.KeyCode2 = inteiro(logo, "KC2", cl.KeyCode2);
    cl.FatorX = inteiro(logo, "FatorX", cl.FatorX);
    cl.FatorY = inteiro(logo, "FatorY", cl.FatorY);
    // The serial settings of the register's page: a bad text is reported before anything changes.
    if (!params.isEmpty()) {
        // A throwaway device parses the text first, so the error surfaces here and not halfway
        // through the step.
        TRUVeDevice prova;
        try {
            prova.SetParamsString(params);
        } catch (const ERUVeException& e) {
            r.falha(QStringLiteral("%1 (seção %2, chave ParamsString)").arg(e.Message(), s));
        }
    }
    // Captures by value, since the locals are gone when the step runs; only this must still be
    // alive.
    passos.push_back([=, this] {
        TRUVePosPrinter& p = *RUVePosPrinter1;
        // The printer is deactivated first, so the model and port are not swapped on an active
        // one.
        p.Desativar();
        p.SetModelo(TRUVePosPrinterModelo(modelo));
        p.SetPorta(porta);
        p.ControlePorta = controle;
        p.ColunasFonteNormal = colunas;
        p.EspacoEntreLinhas = espaco;
        p.LinhasBuffer = linhasBuffer;
        p.LinhasEntreCupons = linhasPular;
        p.CortaPapel = cortar;
        p.TraduzirTags = traduzir;
        p.IgnorarTags = ignorar;
        p.ArqLog = arqLog;
        p.PaginaDeCodigo = TRUVePosPaginaCodigo(pagina);
        p.ConfigBarras = cb;
        p.ConfigQRCode = cq;
        p.ConfigLogo = cl;
        // Empty ParamsString leaves the device's serial settings as they are.
        if (!params.isEmpty())
            p.Device.SetParamsString(params);
    });
}

} // namespace talvex::host
