// Runs the Khronos glTF validator over every .glb file in a folder and fails on any error.
//   node validate_models.js VALIDATOR_DIR MODELS_DIR
// VALIDATOR_DIR is the npm prefix gltf-validator was installed into. Warnings are printed, errors fail.
'use strict';
const fs = require('fs');
const path = require('path');

async function main() {
    const [validatorDir, modelsDir] = process.argv.slice(2);
    if (!validatorDir || !modelsDir) {
        console.error('usage: node validate_models.js VALIDATOR_DIR MODELS_DIR');
        return 2;
    }
    const validator = require(path.resolve(validatorDir, 'node_modules', 'gltf-validator'));
    const files = fs.readdirSync(modelsDir).filter((f) => f.endsWith('.glb')).sort();
    if (files.length === 0) {
        console.error(`no .glb files in ${modelsDir}`);
        return 1;
    }
    let failed = 0;
    for (const f of files) {
        const bytes = new Uint8Array(fs.readFileSync(path.join(modelsDir, f)));
        const report = await validator.validateBytes(bytes, {uri: f, maxIssues: 50});
        const issues = report.issues;
        for (const m of issues.messages) {
            const kind = ['error', 'warning', 'info', 'hint'][m.severity];
            if (m.severity <= 1) console.log(`${f}: ${kind} ${m.code} at ${m.pointer || '-'}: ${m.message}`);
        }
        if (issues.numErrors > 0) failed++;
        console.log(`${f}: ${issues.numErrors} errors, ${issues.numWarnings} warnings`);
    }
    console.log(`${files.length - failed} passed, ${failed} failed`);
    return failed ? 1 : 0;
}

main().then((code) => process.exit(code), (e) => {
    console.error(e && e.stack ? e.stack : String(e));
    process.exit(1);
});
