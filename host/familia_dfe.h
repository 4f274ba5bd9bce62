#pragma once

// The configuration steps the transport document families (CT-e, MDF-e) share: certificate, general,
// web-service and file settings of the company, read from the family's sections with the per-company keys
// ending in the CNPJ. Each reads every value first and leaves its application in passos.

#include "host/component_host.h"

class TRUVeDFe;
class TConfiguracoes;

namespace talvex::host {

// The certificate of the "Certificado" section; the loaded one is unloaded so the next operation uses these.
void PrepararCertificado(LeitorComponente& r, const QString& cnpj, TRUVeDFe& dfe, TConfiguracoes& cfg,
                         Passos& passos);
// Salvar, ExibirErroSchema, RetirarAcentos, FormatoAlerta and FormaEmissao of the general section.
void PrepararGeral(LeitorComponente& r, const QString& cnpj, const QString& secao, TConfiguracoes& cfg,
                   Passos& passos);
// The web-service section and the "Proxy" section; wait, attempts and interval change only when present.
void PrepararWebServices(LeitorComponente& r, const QString& cnpj, const QString& secao, TConfiguracoes& cfg,
                         Passos& passos);
// Salvar, PastaMensal, AddLiteral, SepararPorCNPJ, SepararPorModelo, PathSchemas and PathSalvar of the
// files section. A company whose register was never saved validates against the family's folder the build
// ships beside the program (`familiaSchemas`: "CTe", "MDFe"), the layout in force.
void PrepararArquivos(LeitorComponente& r, const QString& cnpj, const QString& secao, TConfiguracoes& cfg,
                      Passos& passos, const QString& familiaSchemas);

} // namespace talvex::host
